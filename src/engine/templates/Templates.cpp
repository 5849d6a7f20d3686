/*
 * Turns JSON object trees into live game objects in two passes. Build walks the nodes, creates
 * objects and components and queues a bind entry per component; BindAll then fills the component
 * fields, once references can be resolved. Parsed files stay in a process-wide cache. The queued
 * entries point straight into that JSON and into texts the Builder keeps, so neither may go away
 * before BindAll ends. Both instantiating paths open and close a world build around this, also
 * when a tree fails.
 */
#include "engine/templates/Templates.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <deque>
#include <cstring>
#include <map>
#include <unordered_map>
#include <optional>
#include <vector>

namespace cw {
namespace {

using Json = nlohmann::ordered_json;
// Counts templates inside templates, not children: a root starts at depth 0, each "template" step
// adds 1, and a node at depth 17 is refused.
constexpr int kMaxNesting = 16;

// Parsed templates by path; a hashed index over the map's own keys finds them.
struct TemplateCache {
    std::map<std::string, Json, std::less<>> parsed;
    // Keys view the strings held in the map and values point at its nodes; std::map never moves
    // its nodes, so both stay good as more templates are added.
    std::unordered_map<std::string_view, const Json*> byPath;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

// A member of a JSON object, lengths compared before texts; nullptr when absent.
const Json* Member(const Json& object, std::string_view key) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key().size() == key.size() && std::memcmp(it.key().data(), key.data(), key.size()) == 0)
            return &*it;
    return nullptr;
}

// What paths in references are relative to: a template's root, or the roots of a scene.
struct Scope {
    Handle<GameObject> root;
    bool scene = false;
};

struct PendingBind {
    Handle<Component> component;
    const ComponentRegistry::Type* type;
    const Json* fields;
    // Error messages name the template, the object's path when it was built and the type: the
    // texts live as long as the build.
    const std::string* where;
    const std::string* path;
    const std::string* typeName;
    Scope scope;
};

std::string DescribeBind(const void* context) {
    const auto& p = *static_cast<const PendingBind*>(context);
    return *p.where + " " + *p.path + " " + *p.typeName;
}

// "Canvas/Panel/Title" takes the root "Canvas" and searches it for "Panel/Title"; without a slash
// the root itself is the answer. Persistent roots are passed over, so an object kept from an
// earlier scene is not taken for a new one of the same name. The first matching root decides, even
// if the rest is not found under it.
GameObject* FindFromSceneRoots(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : App::Current()->GetWorld().Roots())
        if (!r->IsDestroyed() && r->name == rootName && !r->IsPersistent()) return rest.empty() ? r.get() : r->Find(rest);
    return nullptr;
}

GameObject* ResolveInScope(const void* context, std::string_view path) {
    const Scope& scope = static_cast<const PendingBind*>(context)->scope;
    if (scope.scene) return FindFromSceneRoots(path);
    GameObject* root = scope.root.Get();
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    return root->Find(path);
}

class Builder {
public:
    // `scope` empty: this node is a template's root and becomes the scope of what it holds.
    // `parentPath` is the parent's path as it stands, so paths are not walked again for every object.
    GameObject* Build(const Json& node, GameObject* parent, const std::string& where, int depth,
                      std::optional<Scope> scope, const std::string* parentPath) {
        if (depth > kMaxNesting) {
            Log::Error("[Template] {}: templates nested too deep (a template that includes itself?)", where);
            return nullptr;
        }
        if (!node.is_object()) {
            Log::Error("[Template] {}: an object must be a JSON object", where);
            return nullptr;
        }
        GameObject* object = nullptr;
        if (const Json* t = Member(node, "template")) {
            if (!t->is_string()) {
                Log::Error("[Template] {}: \"template\" must be a resource path", where);
                return nullptr;
            }
            const std::string& path = t->get_ref<const std::string&>();
            const Json* nested = Templates::Load(path);
            if (!nested) return nullptr;
            // No scope is passed, so references in the nested template start at its own root. The
            // "components" and "children" of this node are not read; it can only override the
            // object fields below.
            object = Build(*nested, parent, path, depth + 1, std::nullopt, parentPath);
            if (!object) return nullptr;
        } else {
            const Json* name = Member(node, "name");
            object = GameObject::Create(name ? name->get<std::string>() : std::string("GameObject"), parent);
            const std::string& path = Keep(parentPath ? *parentPath + "/" + object->name : object->name);
            const Scope here = scope ? *scope : Scope{Handle<GameObject>(object), false};
            AddComponents(node, object, where, path, here);
            if (const Json* kids = Member(node, "children"); kids && kids->is_array())
                for (const Json& child : *kids) Build(child, object, where, depth, here, &path);
        }
        // For a nested template this runs on the inner node first, so the including node has the
        // last word: with "name": "Star1" the object is already called Star1 when references are
        // bound.
        ApplyObjectFields(node, object, where);
        return object;
    }

    // Binds after the whole tree exists, so references may point anywhere in it.
    void BindAll() {
        // Each entry is itself the context for both callbacks, so binds_ must not grow during this
        // loop. Entries whose component is gone, or whose type has no bind function, are skipped.
        for (auto& p : binds_) {
            if (!p.component || !p.type->bind) continue;
            FieldBinder binder(*p.fields, &DescribeBind, &ResolveInScope, &p);
            p.type->bind(*p.component, binder);
        }
    }

private:
    // A text that stays put until the build is over.
    const std::string& Keep(std::string text) { return texts_.emplace_back(std::move(text)); }

    void AddComponents(const Json& node, GameObject* object, const std::string& where, const std::string& path,
                       const Scope& scope) {
        const Json* list = Member(node, "components");
        if (!list) return;
        if (!list->is_array()) {
            Log::Error("[Template] {}: \"components\" must be a list", where);
            return;
        }
        for (const Json& entry : *list) {
            const Json* named = entry.is_object() ? Member(entry, "type") : nullptr;
            const std::string& typeName = named && named->is_string() ? named->get_ref<const std::string&>()
                                          : named ? Keep(named->get<std::string>()) // throws, as ever
                                                  : Keep("");
            const ComponentRegistry::Type* type = ComponentRegistry::Find(typeName);
            if (!type) {
                Log::Error("[Template] {}: unknown component type \"{}\" on {}", where, typeName, path);
                continue;
            }
            Component* c = object->AddComponent(type->create());
            // Only queued here, as a field may refer to an object that comes later in the tree.
            // "enabled" needs no lookup and is applied at once.
            binds_.push_back({Handle<Component>(c), type, &entry, &where, &path, &typeName, scope});
            if (const Json* enabled = Member(entry, "enabled"); enabled && enabled->is_boolean())
                c->SetEnabled(enabled->get<bool>());
        }
    }

    // Reads each value from the object before binding it, so a field this node leaves out keeps
    // what a nested template gave it. The resolver is null because only plain fields are bound
    // here, never a Ref.
    static void ApplyObjectFields(const Json& node, GameObject* object, const std::string& where) {
        FieldBinder b(node, [](const void* w) { return *static_cast<const std::string*>(w); }, nullptr, &where);
        if (const Json* n = Member(node, "name"); n && n->is_string()) object->name = n->get<std::string>();
        Vector3 position = object->LocalPosition();
        b.Field("position", position);
        object->SetLocalPosition(position);
        if (const Json* s = Member(node, "scale"); s && s->is_number()) {
            const float k = s->get<float>();
            object->SetLocalScale({k, k, 1});
        } else if (s) {
            Vector3 scale = object->LocalScale();
            b.Field("scale", scale);
            // Two numbers set z to 1 rather than keep the z of a nested template.
            if (s->is_array() && s->size() == 2) scale.z = 1;
            object->SetLocalScale(scale);
        }
        float rotation = object->LocalRotation();
        b.Field("rotation", rotation);
        object->SetLocalRotation(rotation);
        b.Field("layer", object->renderLayer);
        b.Field("order", object->renderOrder);
        bool active = object->ActiveSelf();
        b.Field("active", active);
        object->SetActive(active);
    }

    std::vector<PendingBind> binds_;
    // A deque, because adding at its end leaves references to earlier texts valid; a vector would
    // move them when it grows and break the pointers in binds_.
    std::deque<std::string> texts_;
};

} // namespace

const Json* Templates::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("[Template] no template at \"{}\"", path);
        return nullptr;
    }
    // With exceptions off, a syntax error comes back as a discarded value.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("[Template] \"{}\" is not a JSON object", path);
        return nullptr;
    }
    auto stored = cache.parsed.emplace(std::string(path), std::move(parsed)).first;
    // The key must view the stored string, as the caller's path may not outlive the call.
    cache.byPath.emplace(stored->first, &stored->second);
    return &stored->second;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    const Json* tree = Load(path);
    return tree ? Instantiate(*tree, parent, path) : nullptr;
}

GameObject* Templates::Instantiate(const Json& tree, GameObject* parent, std::string_view where) {
    World& world = App::Current()->GetWorld();
    world.BeginBuild();
    Builder builder;
    const std::string name(where);
    const std::string parentPath = parent ? parent->Path() : std::string();
    GameObject* root = builder.Build(tree, parent, name, 0, std::nullopt, parent ? &parentPath : nullptr);
    builder.BindAll();
    world.EndBuild(root);
    return root;
}

std::vector<GameObject*> Templates::InstantiateScene(const Json& objects, std::string_view where) {
    World& world = App::Current()->GetWorld();
    std::vector<GameObject*> roots;
    world.BeginBuild();
    Builder builder;
    const std::string scene(where);
    // One Builder serves all roots and nothing is bound until the last one exists, so the first
    // root may refer to the third. A root that fails is left out and the others go on.
    for (const Json& node : objects)
        if (GameObject* root = builder.Build(node, nullptr, scene, 0, Scope{{}, true}, nullptr))
            roots.push_back(root);
    builder.BindAll();
    // Handles replace the raw pointers before the roots are activated, as activating one may
    // destroy another. Only the survivors are activated and returned.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    world.EndBuild(nullptr);
    for (auto& h : handles)
        if (h) world.ActivateTree(h.Get());
    roots.clear();
    for (auto& h : handles)
        if (h) roots.push_back(h.Get());
    return roots;
}

void Templates::ClearCache() {
    // The index goes first, since its keys view strings owned by the map. Pointers handed out by
    // Load end here, so this must not run during a build.
    Cache().byPath.clear();
    Cache().parsed.clear();
}

} // namespace cw
