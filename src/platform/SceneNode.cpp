/*
 * Keeps a tree of rectangles, each placed relative to its parent. Changes of size or children mark
 * layouts invalid, and validate() later walks down the tree, settling a parent before its
 * children. Walks up the parent_ chain give a node's stage position, its stage and its ancestors.
 */
#include "platform/SceneNode.h"

#include "platform/WidgetStage.h"

namespace platform {

SceneNode::~SceneNode() = default;

void SceneNode::setPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

void SceneNode::setSize(float width, float height) {
    // An unchanged size keeps the layout valid; otherwise a node that fills its parent would be
    // laid out again at each validate().
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        invalidate();
    }
}

void SceneNode::setBounds(float x, float y, float width, float height) {
    setPosition(x, y);
    setSize(width, height);
}

Point2 SceneNode::stagePosition() const {
    // A node at (5, 5) in a root at (100, 50) gives (105, 55).
    Point2 p{x_, y_};
    for (const SceneNode* n = parent_; n != nullptr; n = n->parent_) {
        p.x += n->x_;
        p.y += n->y_;
    }
    return p;
}

WidgetStage* SceneNode::stage() const {
    const SceneNode* n = this;
    while (n->parent_ != nullptr) {
        n = n->parent_;
    }
    // Null while the tree's root has not been given a stage.
    return n->stage_;
}

bool SceneNode::isDescendantOf(const SceneNode& other) const {
    for (const SceneNode* n = this; n != nullptr; n = n->parent_) {
        if (n == &other) {
            return true;
        }
    }
    return false;
}

SceneNode& SceneNode::addChild(std::unique_ptr<SceneNode> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    invalidateHierarchy();
    return *children_.back();
}

void SceneNode::attachListener(std::unique_ptr<PointerListener> listener) {
    listener->node_ = this;
    listeners_.push_back(std::move(listener));
}

SceneNode* SceneNode::hit(float x, float y) {
    if (!shown_ || touchable_ == Touchable::Disabled) {
        return nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        SceneNode& child = **it;
        // The point moves into the child's coordinates: (105, 55) becomes (5, 5) for a child at
        // (100, 50). This node's own bounds are not tested first, so a child reaching outside them
        // can still be hit.
        if (SceneNode* h = child.hit(x - child.x_, y - child.y_)) {
            return h;
        }
    }
    // The far edges are excluded, so two nodes side by side do not both claim their shared border.
    if (touchable_ == Touchable::Enabled && x >= 0 && x < width_ && y >= 0 && y < height_) {
        return this;
    }
    return nullptr;
}

void SceneNode::invalidateHierarchy() {
    for (SceneNode* n = this; n != nullptr; n = n->parent_) {
        n->invalidate();
    }
}

void SceneNode::validate() {
    // Comes before the needsLayout_ test because a changed size invalidates the layout.
    if (fillParent_ && parent_ != nullptr) {
        setSize(parent_->width_, parent_->height_);
    }
    if (needsLayout_) {
        // Cleared before layout() so that an invalidate() made during it survives to the next
        // validate().
        needsLayout_ = false;
        layout();
    }
    for (auto& child : children_) {
        child->validate();
    }
}

void SceneNode::draw(QuadBatch& batch, float parentAlpha) {
    if (shown_) {
        drawChildren(batch, parentAlpha);
    }
}

void SceneNode::drawChildren(QuadBatch& batch, float parentAlpha) {
    for (auto& child : children_) {
        if (child->shown_) {
            child->draw(batch, parentAlpha);
        }
    }
}

}  // namespace platform
