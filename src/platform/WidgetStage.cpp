/*
 * Runs a tree of nodes: drawing lays the tree out and walks it within one batch, while pointer
 * positions become stage units and are hit-tested against the same layout. A move or press starts
 * at the node found and climbs through its parents until a node handles it. Listeners that accept
 * a press are remembered, and the release goes to them wherever the pointer is by then, with no
 * new hit test.
 */
#include "platform/WidgetStage.h"

#include "platform/Runtime.h"

namespace platform {

WidgetStage::WidgetStage(std::unique_ptr<FittedViewport> viewport, QuadBatch& batch)
    : viewport_(std::move(viewport)), batch_(&batch), root_(std::make_unique<SceneNode>()) {
    start();
}

// batch_ is taken from ownBatch_, which works because ownBatch_ is declared, and so initialised,
// before it.
WidgetStage::WidgetStage(std::unique_ptr<FittedViewport> viewport)
    : viewport_(std::move(viewport)),
      ownBatch_(std::make_unique<QuadBatch>(1000)),
      batch_(ownBatch_.get()),
      root_(std::make_unique<SceneNode>()) {
    start();
}

void WidgetStage::start() {
    root_->stage_ = this;
    // The root only holds the others and is not itself a target, so a point over no child finds no
    // node.
    root_->setTouchable(Touchable::ChildrenOnly);
    viewport_->update(windowWidth(), windowHeight(), true);
    root_->setSize(viewport_->worldWidth(), viewport_->worldHeight());
}

WidgetStage::~WidgetStage() = default;

void WidgetStage::draw() {
    // The root takes the viewport's world size before validate, so that nodes filling their parent
    // are laid out against the current size.
    root_->setSize(viewport_->worldWidth(), viewport_->worldHeight());
    root_->validate();
    OrthoCamera& cam = viewport_->camera();
    cam.update();
    viewport_->apply();
    batch_->setProjection(cam.combined());
    batch_->begin();
    root_->draw(*batch_, 1.0f);
    batch_->end();
}

SceneNode* WidgetStage::hit(float x, float y) {
    root_->setSize(viewport_->worldWidth(), viewport_->worldHeight());
    root_->validate();
    return root_->hit(x, y);
}

void WidgetStage::pointerMoved(int x, int y) {
    const Point2 p = viewport_->toWorld(static_cast<float>(x), static_cast<float>(y));
    for (SceneNode* n = hit(p.x, p.y); n != nullptr; n = n->parent()) {
        bool handled = false;
        // By index: a listener may add listeners.
        for (std::size_t i = 0; i < n->listeners().size(); ++i) {
            // The call stands left of the ||, so every listener of the node hears the move even
            // after one has handled it.
            handled = n->listeners()[i]->pointerMoved(p.x, p.y) || handled;
        }
        if (handled) {
            break;
        }
    }
}

void WidgetStage::pointerPressed(int x, int y, PointerButton button) {
    const Point2 p = viewport_->toWorld(static_cast<float>(x), static_cast<float>(y));
    for (SceneNode* n = hit(p.x, p.y); n != nullptr; n = n->parent()) {
        bool handled = false;
        for (std::size_t i = 0; i < n->listeners().size(); ++i) {
            PointerListener* l = n->listeners()[i].get();
            if (l->touchDown(p.x, p.y, button)) {
                handled = true;
                // Only a plain pointer is kept, so the listener has to stay alive until the
                // release.
                pressListeners_.push_back(l);
            }
        }
        if (handled) {
            break;
        }
    }
}

void WidgetStage::pointerReleased(int x, int y, PointerButton button) {
    const Point2 p = viewport_->toWorld(static_cast<float>(x), static_cast<float>(y));
    std::vector<PointerListener*> pressed;
    // Taking the list out first lets a touchUp that causes a new press add to pressListeners_
    // without disturbing the loop.
    pressed.swap(pressListeners_);
    for (PointerListener* l : pressed) {
        l->touchUp(p.x, p.y, button);
    }
    // Listeners whose press is still on (another button) keep waiting for their release.
    for (PointerListener* l : pressed) {
        if (l->isPressed()) {
            pressListeners_.push_back(l);
        }
    }
}

}  // namespace platform
