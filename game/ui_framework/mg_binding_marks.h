#pragma once
/// The binding marks of Marigold's modules, as recorded in a module's binding table (MG_Binder):
///   BindUIPath    a field bound to a node (or its component) below the view's root, or a list
///                 field bound to the elements below such a node
///   BindUIButton  a method added to the click listeners of buttons below the view's root
///   BindUIEvent   a method bound to a UI event code of the controller's event manager
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
}  // namespace engine

class BindUIPath {
public:
    /// A single binding: the node at rPath ("" is the view's root itself).
    explicit BindUIPath(std::string rPath) : Path(std::move(rPath)) {}
    /// A list binding: the elements at rItemPath below the node at rPath. "*" walks the node's
    /// children; a pattern with "{n}" names them by number from rStartIndex ("Cell{n}"). A null
    /// item path means "*".
    BindUIPath(std::string rPath, const char* rItemPath, int rStartIndex = 0)
        : Path(std::move(rPath)),
          IsArray(true),
          mItemPath(rItemPath ? rItemPath : "*"),
          mStartIndex(rStartIndex) {}

    /// Null unless a list binding; else the item path with every "{n}" replaced by
    /// rIndex + StartIndex.
    std::optional<std::string> GetElementPath(int rIndex) const;
    const std::string& ItemPath() const { return mItemPath; }
    int StartIndex() const { return mStartIndex; }

    std::string Path;
    bool IsArray = false;

private:
    std::string mItemPath;
    int mStartIndex = 0;
};

class BindUIButton {
public:
    explicit BindUIButton(std::vector<std::string> rButtonPaths) : mEventPaths(std::move(rButtonPaths)) {}

    /// Adds rAction to the click listeners of the button at each path below rRoot, in order; a
    /// path without a button logs its line and is skipped.
    void AddListener(engine::Node* rRoot, const std::function<void()>& rAction) const;
    /// The button at rPath below rRoot ("" is rRoot); null, with an error line, when the path
    /// finds no node or a node without a button.
    static engine::Button* GetButtonComponent(engine::Node* rRoot, const std::string& rPath);
    const std::vector<std::string>& Paths() const { return mEventPaths; }

private:
    std::vector<std::string> mEventPaths;
};

class BindUIEvent {
public:
    explicit BindUIEvent(int rEventCode) : EventCode(rEventCode) {}
    int EventCode;
};

/// The node at rPath below rRoot; "" is rRoot itself. Null when absent.
engine::Node* MG_FindNode(engine::Node* rRoot, const std::string& rPath);
