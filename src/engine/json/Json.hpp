#pragma once

// The whole JSON model in one include.
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/json/JToken.hpp"
#include "engine/json/JsonError.hpp"
