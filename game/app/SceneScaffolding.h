#pragma once
// Small components that arrange scenes: markers for objects wanted only while a scene is edited or
// tried on its own, a list activator, a holder that keeps one copy of a shared object, two tools of
// the editing environment (which only remove themselves in the player) and a tree path viewer.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/KeyCode.h"

namespace ringfall {

/// Destroys its own object, children included, on creation.
class DestroyOnAwake : public rf::Component {
public:
    void Awake() override;
};

/// Marks objects a scene carries to be tried without the entry scene; destroyed on creation.
class TestSceneWithoutEntry : public rf::Component {
public:
    void Awake() override;
};

/// Objects wanted only in the editing environment: destroyed, or deactivated, on creation.
class ActivateForEditor : public rf::Component {
public:
    /// Destroy the object (true) or only deactivate it.
    bool destroyGameObject = true;
    void Awake() override;
};

/// Activates the listed objects on creation, in list order.
class AutoActiveOnAwake : public rf::Component {
public:
    /// The objects to activate; an entry without a live object is skipped with a warning.
    std::vector<rf::Ref<rf::GameObject>> gameObjects;
    void Awake() override;
};

/// Keeps the first copy of a shared object alive: a later copy destroys its whole object.
class SingletonHub : public rf::Component {
public:
    /// The kept instance, or nullptr.
    static SingletonHub* Instance();
    void Awake() override;
    void OnDestroy() override;
};

/// Image formats of the screenshot tool.
enum class ScreenshotFormat { PNG = 0, JPG = 1 };

/// Clears the preferences from a key in the editing environment; removes itself in the player.
class EditorResetPlayerPrefs : public rf::Component {
public:
    /// The key that, with Control, clears the preferences in the editing environment.
    rf::KeyCode controlKeyAndKey = rf::KeyCode::Delete;
    void Awake() override;
};

/// Takes screenshots from a key in the editing environment; removes itself in the player.
class EditorScreenshot : public rf::Component {
public:
    std::string savePathEditorOSX = "Screenshots";    ///< folder on one desktop system
    std::string savePathEditorWin = "Screenshots";    ///< folder on another
    std::string savePathEditorOther = "Screenshots";  ///< folder elsewhere
    rf::KeyCode keyCode = rf::KeyCode::Print;         ///< the key that takes a shot
    ScreenshotFormat saveAs = ScreenshotFormat::JPG;  ///< image format of the shots
    void Awake() override;
};

/// Shows the path of its object in the tree, refreshed every frame.
class FullPathViewerForEditor : public rf::Component {
public:
    /// The object's path, as TransformPath gives it.
    std::string fullPath;
    void Update() override;
};

}  // namespace ringfall
