#pragma once

#include <memory>
#include <vector>

#include "platform/FittedViewport.h"
#include "platform/Input.h"
#include "platform/QuadBatch.h"
#include "platform/SceneNode.h"

namespace platform {

// A tree of widgets shown through a fitted viewport. The stage fits its viewport to the
// window and centres the camera on the world once, when it is made; resize it with
// viewport().update(width, height). The camera belongs to the caller and must outlive
// the stage. As input target it turns window pixels into stage units through the
// viewport and hands each pointer event to the node under the pointer (SceneNode,
// PointerListener).
class WidgetStage : public InputTarget {
  public:
    // Draws with the given batch.
    WidgetStage(std::unique_ptr<FittedViewport> viewport, QuadBatch& batch);
    // Draws with a batch of its own (1000 quads), released with the stage.
    explicit WidgetStage(std::unique_ptr<FittedViewport> viewport);
    ~WidgetStage() override;

    template <class T>
    T& addActor(std::unique_ptr<T> node) {
        T& n = *node;
        root_->addChild(std::move(node));
        return n;
    }
    SceneNode& root() { return *root_; }

    // Lays out what is invalid, then draws every shown node with the camera's projection.
    void draw();

    FittedViewport& viewport() { return *viewport_; }
    OrthoCamera& camera() { return viewport_->camera(); }
    QuadBatch& batch() { return *batch_; }
    float width() const { return viewport_->worldWidth(); }
    float height() const { return viewport_->worldHeight(); }

    // Top-most node at a point in stage units (after laying out), or null.
    SceneNode* hit(float x, float y);

    void pointerMoved(int x, int y) override;
    void pointerPressed(int x, int y, PointerButton button) override;
    void pointerReleased(int x, int y, PointerButton button) override;

  private:
    void start();

    std::unique_ptr<FittedViewport> viewport_;
    std::unique_ptr<QuadBatch> ownBatch_;
    QuadBatch* batch_;
    std::unique_ptr<SceneNode> root_;
    // Listeners that took the press in progress, with its button.
    std::vector<PointerListener*> pressListeners_;
};

}  // namespace platform
