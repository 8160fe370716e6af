#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/RegionPicture.h"
#include "platform/SceneNode.h"

namespace platform {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

// One cell of a TableLayout. Options chain: table.add(std::move(w)).expandX().padTop(10).
// Without a size of its own a cell takes its widget's min and preferred sizes. Padding is
// inside the cell's edges; spacing separates a cell from its neighbours, never from the
// table's edge, and of two facing spacings the larger one is used; padding and spacing
// add up.
class TableCell {
  public:
    // Fixed size: min, preferred and max.
    TableCell& size(float width, float height);
    TableCell& width(float width);
    TableCell& height(float height);

    // Extra space of the table goes to expanding columns (X) and rows (Y).
    TableCell& expand();
    TableCell& expandX();
    TableCell& expandY();
    // The widget is stretched to the cell (less its padding).
    TableCell& fill();
    TableCell& fillX();
    TableCell& fillY();

    TableCell& pad(float all);
    TableCell& padTop(float v);
    TableCell& padLeft(float v);
    TableCell& padBottom(float v);
    TableCell& padRight(float v);
    TableCell& space(float all);
    TableCell& spaceTop(float v);
    TableCell& spaceLeft(float v);
    TableCell& spaceBottom(float v);
    TableCell& spaceRight(float v);

    // Where a widget smaller than its cell sits (centred unless told).
    TableCell& alignTop();
    TableCell& alignBottom();
    TableCell& alignLeft();
    TableCell& alignRight();
    TableCell& centre();

    TableCell& colspan(int columns);

    SceneNode* widget() const { return widget_; }
    int column() const { return column_; }
    int row() const { return row_; }

  private:
    friend class TableLayout;

    float minW() const;
    float minH() const;
    float prefW() const;
    float prefH() const;
    float maxW() const { return maxWidth_.value_or(0.0f); }
    float maxH() const { return maxHeight_.value_or(0.0f); }

    SceneNode* widget_ = nullptr;
    std::optional<float> minWidth_, minHeight_, prefWidth_, prefHeight_, maxWidth_, maxHeight_;
    int expandX_ = 0;
    int expandY_ = 0;
    float fillX_ = 0.0f;
    float fillY_ = 0.0f;
    float padTop_ = 0, padLeft_ = 0, padBottom_ = 0, padRight_ = 0;
    float spaceTop_ = 0, spaceLeft_ = 0, spaceBottom_ = 0, spaceRight_ = 0;
    HAlign hAlign_ = HAlign::Centre;
    VAlign vAlign_ = VAlign::Centre;
    int colspan_ = 1;
    bool endRow_ = false;
    int column_ = 0;
    int row_ = 0;

    // Set while laying out.
    int cellAbove_ = -1;
    float computedPadTop_ = 0, computedPadLeft_ = 0, computedPadBottom_ = 0, computedPadRight_ = 0;
};

// Lays its widgets out in rows and columns. The content (all the columns and rows) sits
// centred in the table unless aligned; the table's own padding is kept free inside its
// edges. Layout is done before drawing and again whenever a widget's preferred size
// changes. Only the widgets can be hit, never the table itself.
class TableLayout : public SceneNode {
  public:
    TableLayout();

    // Takes the widget into a new cell at the end of the current row.
    TableCell& add(std::unique_ptr<SceneNode> widget);
    TableCell& addEmptyCell();
    // Ends the current row; the next cell starts a new one.
    void newRow();

    void alignTop();
    void alignBottom();
    void alignLeft();
    void alignRight();
    void centre();

    void setTopPadding(float v);
    void setLeftPadding(float v);
    void setBottomPadding(float v);
    void setRightPadding(float v);
    void setPadding(float all);

    // Drawn behind the widgets, scaled to the table's size.
    void setBackdrop(RegionPicture picture);

    const std::vector<std::unique_ptr<TableCell>>& cells() const { return cells_; }

    float prefWidth() const override;
    float prefHeight() const override;
    float minWidth() const override;
    float minHeight() const override;
    void invalidate() override;

    void draw(QuadBatch& batch, float parentAlpha) override;

  protected:
    void layout() override;

  private:
    TableCell& newCell(SceneNode* widget);
    void computeSize() const;

    std::vector<std::unique_ptr<TableCell>> cells_;
    mutable int columns_ = 0;
    mutable int rows_ = 0;
    HAlign hAlign_ = HAlign::Centre;
    VAlign vAlign_ = VAlign::Centre;
    float padTop_ = 0, padLeft_ = 0, padBottom_ = 0, padRight_ = 0;
    std::optional<RegionPicture> backdrop_;

    // Sizes of the columns and rows, recomputed when invalid.
    mutable bool sizeInvalid_ = true;
    mutable std::vector<float> columnMinWidth_, columnPrefWidth_, rowMinHeight_, rowPrefHeight_,
        expandWidth_, expandHeight_;
    mutable float tableMinWidth_ = 0, tableMinHeight_ = 0, tablePrefWidth_ = 0,
                  tablePrefHeight_ = 0;
};

}  // namespace platform
