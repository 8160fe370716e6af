#pragma once

#include <memory>
#include <vector>

#include "platform/Mat4.h"
#include "platform/PointerListener.h"
#include "platform/QuadBatch.h"

namespace platform {

class WidgetStage;

// Whether the pointer can hit a node: itself and its children, only its children (tables),
// or neither.
enum class Touchable { Enabled, ChildrenOnly, Disabled };

// A node of a widget stage: a rectangle at a position relative to its parent, shown or
// hidden, with the children and listeners it owns. Layout is lazy: a node whose layout is
// invalid lays itself out at the next validate(), which the stage runs before it draws
// and before it looks for the node under the pointer.
class SceneNode {
  public:
    SceneNode() = default;
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setPosition(float x, float y);
    void setSize(float width, float height);
    void setBounds(float x, float y, float width, float height);
    // The lower-left corner in stage units.
    Point2 stagePosition() const;

    bool isShown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    Touchable touchable() const { return touchable_; }
    void setTouchable(Touchable touchable) { touchable_ = touchable; }

    SceneNode* parent() const { return parent_; }
    WidgetStage* stage() const;
    bool isDescendantOf(const SceneNode& other) const;  // true for the node itself

    // Takes the child; later children draw over earlier ones and are hit first.
    SceneNode& addChild(std::unique_ptr<SceneNode> child);
    const std::vector<std::unique_ptr<SceneNode>>& children() const { return children_; }

    template <class L>
    L& addListener(std::unique_ptr<L> listener) {
        L& l = *listener;
        attachListener(std::move(listener));
        return l;
    }
    const std::vector<std::unique_ptr<PointerListener>>& listeners() const { return listeners_; }

    // The top-most shown, touchable node at (x, y) in this node's own coordinates (this
    // node, a descendant, or null).
    SceneNode* hit(float x, float y);

    // Sizes a layout asks for; min defaults to pref.
    virtual float prefWidth() const { return 0.0f; }
    virtual float prefHeight() const { return 0.0f; }
    virtual float minWidth() const { return prefWidth(); }
    virtual float minHeight() const { return prefHeight(); }

    // Takes the parent's size (the stage's world size at the top) at every validate.
    void setFillParent(bool fill) { fillParent_ = fill; }
    bool fillsParent() const { return fillParent_; }

    // This node's layout is redone at the next validate.
    virtual void invalidate() { needsLayout_ = true; }
    // Also the layouts of every ancestor (a preferred size changed).
    void invalidateHierarchy();
    bool needsLayout() const { return needsLayout_; }
    // Fills the parent when asked to, lays out when invalid, then validates the children.
    void validate();

    // Draws this node and its children when shown.
    virtual void draw(QuadBatch& batch, float parentAlpha);

  protected:
    virtual void layout() {}
    void drawChildren(QuadBatch& batch, float parentAlpha);

  private:
    friend class WidgetStage;
    void attachListener(std::unique_ptr<PointerListener> listener);

    float x_ = 0.0f;
    float y_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    bool shown_ = true;
    bool fillParent_ = false;
    bool needsLayout_ = true;
    Touchable touchable_ = Touchable::Enabled;
    SceneNode* parent_ = nullptr;
    WidgetStage* stage_ = nullptr;  // set on the root only
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<PointerListener>> listeners_;
};

}  // namespace platform
