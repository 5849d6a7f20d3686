#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Scenes are files "Scenes/<name>" holding the scene's root objects:
//   { "objects": [ { "name": "Main Camera", ... }, { "template": "Prefabs/Canvas" } ] }
// References inside a scene start with a root's name ("Canvas/Panel/Title").
class SceneManager {
public:
    // Changes scene after the current frame: every object not kept across scenes is destroyed,
    // then the new scene's objects are created. Returns false when there is no such scene.
    static bool LoadScene(std::string_view name);
    // The same at once (start-up, tests).
    static bool LoadSceneNow(std::string_view name);
    static const std::string& ActiveScene();
    // Called after every scene change with the new scene's name.
    static void OnSceneLoaded(std::function<void(const std::string&)> listener);
    static void ClearListeners();
};

} // namespace cw
