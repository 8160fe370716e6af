/*
 * Arranges widgets in a grid: cells are appended row by row, minimum and preferred sizes of
 * columns and rows are worked out from them, and the widgets are then given their bounds.
 * computeSize fills a cache that serves both the size queries and layout, and invalidate marks
 * that cache stale. layout fits the columns and rows to the table's actual size and walks the
 * cells in insertion order to place them. The cell setters only store values, so a changed size,
 * padding or spacing counts from the next recompute.
 */
#include "platform/TableLayout.h"

#include <algorithm>

namespace platform {

// ---- cell options ----

TableCell& TableCell::size(float w, float h) {
    width(w);
    return height(h);
}
// Sets all three limits, so the widget's own widths are no longer asked. A maximum of 0 is read as
// no limit by the sizing code.
TableCell& TableCell::width(float w) {
    minWidth_ = prefWidth_ = maxWidth_ = w;
    return *this;
}
TableCell& TableCell::height(float h) {
    minHeight_ = prefHeight_ = maxHeight_ = h;
    return *this;
}
TableCell& TableCell::expand() {
    expandX_ = expandY_ = 1;
    return *this;
}
TableCell& TableCell::expandX() {
    expandX_ = 1;
    return *this;
}
TableCell& TableCell::expandY() {
    expandY_ = 1;
    return *this;
}
TableCell& TableCell::fill() {
    fillX_ = fillY_ = 1.0f;
    return *this;
}
TableCell& TableCell::fillX() {
    fillX_ = 1.0f;
    return *this;
}
TableCell& TableCell::fillY() {
    fillY_ = 1.0f;
    return *this;
}
TableCell& TableCell::pad(float all) {
    padTop_ = padLeft_ = padBottom_ = padRight_ = all;
    return *this;
}
TableCell& TableCell::padTop(float v) {
    padTop_ = v;
    return *this;
}
TableCell& TableCell::padLeft(float v) {
    padLeft_ = v;
    return *this;
}
TableCell& TableCell::padBottom(float v) {
    padBottom_ = v;
    return *this;
}
TableCell& TableCell::padRight(float v) {
    padRight_ = v;
    return *this;
}
TableCell& TableCell::space(float all) {
    spaceTop_ = spaceLeft_ = spaceBottom_ = spaceRight_ = all;
    return *this;
}
TableCell& TableCell::spaceTop(float v) {
    spaceTop_ = v;
    return *this;
}
TableCell& TableCell::spaceLeft(float v) {
    spaceLeft_ = v;
    return *this;
}
TableCell& TableCell::spaceBottom(float v) {
    spaceBottom_ = v;
    return *this;
}
TableCell& TableCell::spaceRight(float v) {
    spaceRight_ = v;
    return *this;
}
TableCell& TableCell::alignTop() {
    vAlign_ = VAlign::Top;
    return *this;
}
TableCell& TableCell::alignBottom() {
    vAlign_ = VAlign::Bottom;
    return *this;
}
TableCell& TableCell::alignLeft() {
    hAlign_ = HAlign::Left;
    return *this;
}
TableCell& TableCell::alignRight() {
    hAlign_ = HAlign::Right;
    return *this;
}
TableCell& TableCell::centre() {
    hAlign_ = HAlign::Centre;
    vAlign_ = VAlign::Centre;
    return *this;
}
// At least 1, because the span is used as a divisor and as a loop length. Set it before the next
// cell is added: newCell takes the next column from this cell's span at that moment.
TableCell& TableCell::colspan(int columns) {
    colspan_ = std::max(1, columns);
    return *this;
}

// An explicit value wins, even 0; otherwise the widget decides, and a cell without a widget counts
// as 0.
float TableCell::minW() const {
    return minWidth_ ? *minWidth_ : (widget_ != nullptr ? widget_->minWidth() : 0.0f);
}
float TableCell::minH() const {
    return minHeight_ ? *minHeight_ : (widget_ != nullptr ? widget_->minHeight() : 0.0f);
}
float TableCell::prefW() const {
    return prefWidth_ ? *prefWidth_ : (widget_ != nullptr ? widget_->prefWidth() : 0.0f);
}
float TableCell::prefH() const {
    return prefHeight_ ? *prefHeight_ : (widget_ != nullptr ? widget_->prefHeight() : 0.0f);
}

namespace {

// A cell's preferred size kept between its min and (when set) max.
float clampedPref(float pref, float min, float max) {
    pref = std::max(pref, min);
    if (max > 0.0f && pref > max) {
        pref = max;
    }
    return pref;
}

}  // namespace

// ---- table ----

TableLayout::TableLayout() {
    setTouchable(Touchable::ChildrenOnly);
}

// Places the new cell right after the last one, or at column 0 of the next row when that one ended
// its row. After a cell at column 1 with span 2 the next is at column 3. The cells are held by
// pointer, so the returned reference stays good while the vector grows.
TableCell& TableLayout::newCell(SceneNode* widget) {
    auto cell = std::make_unique<TableCell>();
    cell->widget_ = widget;
    if (!cells_.empty()) {
        const TableCell& last = *cells_.back();
        if (!last.endRow_) {
            cell->column_ = last.column_ + last.colspan_;
            cell->row_ = last.row_;
        } else {
            cell->column_ = 0;
            cell->row_ = last.row_ + 1;
        }
    }
    cells_.push_back(std::move(cell));
    invalidate();
    return *cells_.back();
}

// The node takes ownership of the widget as a child; the cell keeps a plain pointer to it, which
// is valid only as long as the child lives.
TableCell& TableLayout::add(std::unique_ptr<SceneNode> widget) {
    SceneNode& w = addChild(std::move(widget));
    return newCell(&w);
}

TableCell& TableLayout::addEmptyCell() {
    return newCell(nullptr);
}

// Does nothing on an empty table or when the row has already ended, so repeated calls make no
// empty rows and each row has at least one cell.
void TableLayout::newRow() {
    if (!cells_.empty() && !cells_.back()->endRow_) {
        cells_.back()->endRow_ = true;
        invalidate();
    }
}

// Alignment moves the content inside the table without changing its preferred size, so the table
// alone is invalidated here; the padding setters change that size and go through
// invalidateHierarchy.
void TableLayout::alignTop() {
    vAlign_ = VAlign::Top;
    invalidate();
}
void TableLayout::alignBottom() {
    vAlign_ = VAlign::Bottom;
    invalidate();
}
void TableLayout::alignLeft() {
    hAlign_ = HAlign::Left;
    invalidate();
}
void TableLayout::alignRight() {
    hAlign_ = HAlign::Right;
    invalidate();
}
void TableLayout::centre() {
    hAlign_ = HAlign::Centre;
    vAlign_ = VAlign::Centre;
    invalidate();
}

void TableLayout::setTopPadding(float v) {
    padTop_ = v;
    invalidateHierarchy();
}
void TableLayout::setLeftPadding(float v) {
    padLeft_ = v;
    invalidateHierarchy();
}
void TableLayout::setBottomPadding(float v) {
    padBottom_ = v;
    invalidateHierarchy();
}
void TableLayout::setRightPadding(float v) {
    padRight_ = v;
    invalidateHierarchy();
}
void TableLayout::setPadding(float all) {
    padTop_ = padLeft_ = padBottom_ = padRight_ = all;
    invalidateHierarchy();
}

// The backdrop's minimum size is a lower bound for the table's preferred size, so a new picture
// can change what the parents have to lay out.
void TableLayout::setBackdrop(RegionPicture picture) {
    backdrop_ = std::move(picture);
    invalidateHierarchy();
}

void TableLayout::invalidate() {
    sizeInvalid_ = true;
    SceneNode::invalidate();
}

// The backdrop raises the preferred size only; the minimum size comes from cells and padding
// alone.
float TableLayout::prefWidth() const {
    computeSize();
    return backdrop_ ? std::max(tablePrefWidth_, backdrop_->minWidth()) : tablePrefWidth_;
}
float TableLayout::prefHeight() const {
    computeSize();
    return backdrop_ ? std::max(tablePrefHeight_, backdrop_->minHeight()) : tablePrefHeight_;
}
float TableLayout::minWidth() const {
    computeSize();
    return tableMinWidth_;
}
float TableLayout::minHeight() const {
    computeSize();
    return tableMinHeight_;
}

// Column and row sizes from the cells' min and preferred sizes, with their padding and
// the spacing between neighbours.
void TableLayout::computeSize() const {
    // The size queries and layout all come through here, so the work is done once per
    // invalidation.
    if (!sizeInvalid_) {
        return;
    }
    sizeInvalid_ = false;

    int columns = 0;
    int rows = 0;
    // The counts are needed before the main loop, which has to know whether a cell touches the
    // last column or the last row.
    for (const auto& c : cells_) {
        columns = std::max(columns, c->column_ + c->colspan_);
        rows = std::max(rows, c->row_ + 1);
    }
    // The table's column count is only known once every row is in.
    columns_ = columns;
    rows_ = rows;

    columnMinWidth_.assign(columns, 0.0f);
    columnPrefWidth_.assign(columns, 0.0f);
    rowMinHeight_.assign(rows, 0.0f);
    rowPrefHeight_.assign(rows, 0.0f);
    expandWidth_.assign(columns, 0.0f);
    expandHeight_.assign(rows, 0.0f);

    float spaceRightLast = 0.0f;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Writable although the method is const, since the cells sit behind pointers; the computed
        // paddings stored here are read again by layout.
        TableCell& c = *cells_[i];
        const int column = c.column_;
        const int row = c.row_;
        const int colspan = c.colspan_;

        // The first expanding cell in a row gives the row its weight. A spanning cell counts here
        // too, as it lies in one row; for columns it is left to the pass below.
        if (c.expandY_ != 0 && expandHeight_[row] == 0) {
            expandHeight_[row] = static_cast<float>(c.expandY_);
        }
        if (colspan == 1 && c.expandX_ != 0 && expandWidth_[column] == 0) {
            expandWidth_[column] = static_cast<float>(c.expandX_);
        }

        // The nearest earlier cell that covers this cell's column, in a row above.
        c.cellAbove_ = -1;
        if (row > 0) {
            // Walking backwards finds the closest row first. Only the cell's first column is
            // compared: a cell at column 1 finds one above that starts at column 0 with span 2,
            // since 1 >= 0 and 1 < 2.
            for (std::size_t j = i; j-- > 0;) {
                const TableCell& other = *cells_[j];
                if (other.row_ < row && column >= other.column_ &&
                    column < other.column_ + other.colspan_) {
                    c.cellAbove_ = static_cast<int>(j);
                    break;
                }
            }
        }

        // No spacing at the table's edges; of two facing spacings the larger counts.
        if (column == 0) {
            spaceRightLast = 0.0f;
        }
        // The left neighbour has already put its whole right spacing into its own padding, so only
        // the excess is added here. With 10 on its right and 15 on this cell's left, 10 + 5 gives
        // a gap of 15; with 15 and 10 it is 15 + 0.
        c.computedPadLeft_ =
            c.padLeft_ + (column == 0 ? 0.0f : std::max(0.0f, c.spaceLeft_ - spaceRightLast));
        c.computedPadTop_ = c.padTop_;
        if (c.cellAbove_ != -1) {
            const TableCell& above = *cells_[c.cellAbove_];
            c.computedPadTop_ += std::max(0.0f, c.spaceTop_ - above.spaceBottom_);
        }
        // The edge test is against the whole table, not the row: the last cell of a row shorter
        // than the others keeps its right spacing.
        c.computedPadRight_ = c.padRight_ + (column + colspan == columns ? 0.0f : c.spaceRight_);
        c.computedPadBottom_ = c.padBottom_ + (row == rows - 1 ? 0.0f : c.spaceBottom_);
        spaceRightLast = c.spaceRight_;

        const float minWidth = c.minW();
        const float minHeight = c.minH();
        const float prefWidth = clampedPref(c.prefW(), minWidth, c.maxW());
        const float prefHeight = clampedPref(c.prefH(), minHeight, c.maxH());

        // A spanning cell can't be charged to one column, so its width waits until the one-column
        // cells have set theirs. Its height counts at once.
        if (colspan == 1) {
            const float hpadding = c.computedPadLeft_ + c.computedPadRight_;
            columnPrefWidth_[column] = std::max(columnPrefWidth_[column], prefWidth + hpadding);
            columnMinWidth_[column] = std::max(columnMinWidth_[column], minWidth + hpadding);
        }
        const float vpadding = c.computedPadTop_ + c.computedPadBottom_;
        rowPrefHeight_[row] = std::max(rowPrefHeight_[row], prefHeight + vpadding);
        rowMinHeight_[row] = std::max(rowMinHeight_[row], minHeight + vpadding);
    }

    // A spanning cell that expands makes its columns expand, unless one already does.
    for (const auto& cp : cells_) {
        const TableCell& c = *cp;
        if (c.expandX_ == 0 || c.colspan_ == 1) {
            continue;
        }
        bool anyExpands = false;
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            anyExpands = anyExpands || expandWidth_[col] != 0;
        }
        if (!anyExpands) {
            for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
                expandWidth_[col] = static_cast<float>(c.expandX_);
            }
        }
    }

    // Width that spanning cells need beyond their columns goes to those columns: to the
    // expanding ones by their weight, else evenly.
    for (const auto& cp : cells_) {
        const TableCell& c = *cp;
        if (c.colspan_ == 1) {
            continue;
        }
        const float minWidth = c.minW();
        const float prefWidth = clampedPref(c.prefW(), minWidth, c.maxW());
        // Starts below zero so that the sum is the room left for the widget itself. With paddings
        // 5 + 5, columns of 40 and 30 and a minimum of 100, the room is 60 and 40 is missing;
        // without expanding columns each gets 20, and 60 + 50 holds 100 plus the padding.
        float spannedMin = -(c.computedPadLeft_ + c.computedPadRight_);
        float spannedPref = spannedMin;
        float totalExpand = 0.0f;
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            spannedMin += columnMinWidth_[col];
            spannedPref += columnPrefWidth_[col];
            totalExpand += expandWidth_[col];
        }
        const float extraMin = std::max(0.0f, minWidth - spannedMin);
        const float extraPref = std::max(0.0f, prefWidth - spannedPref);
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            // The zero test also keeps the division valid. Columns that don't expand get nothing
            // as soon as one spanned column does.
            const float ratio = totalExpand == 0.0f ? 1.0f / static_cast<float>(c.colspan_)
                                                    : expandWidth_[col] / totalExpand;
            columnMinWidth_[col] += extraMin * ratio;
            columnPrefWidth_[col] += extraPref * ratio;
        }
    }

    tableMinWidth_ = padLeft_ + padRight_;
    tablePrefWidth_ = tableMinWidth_;
    for (int col = 0; col < columns; ++col) {
        tableMinWidth_ += columnMinWidth_[col];
        tablePrefWidth_ += columnPrefWidth_[col];
    }
    tableMinHeight_ = padTop_ + padBottom_;
    tablePrefHeight_ = tableMinHeight_;
    for (int row = 0; row < rows; ++row) {
        tableMinHeight_ += rowMinHeight_[row];
        tablePrefHeight_ += rowPrefHeight_[row];
    }
    // Keeps the growth that layout derives from these totals from being negative.
    tablePrefWidth_ = std::max(tableMinWidth_, tablePrefWidth_);
    tablePrefHeight_ = std::max(tableMinHeight_, tablePrefHeight_);
}

// Works in steps that build on each other: weighted sizes, expansion, spans, alignment of the
// content, then the cells. Vertical positions run downwards from the table's top until the bounds
// are set at the end.
void TableLayout::layout() {
    computeSize();
    const float layoutWidth = width();
    const float layoutHeight = height();
    const int columns = columns_;
    const int rows = rows_;
    const float hpadding = padLeft_ + padRight_;
    const float vpadding = padTop_ + padBottom_;

    // Columns and rows between their min and preferred sizes, the room above the minimum
    // shared by how much each would grow.
    std::vector<float> columnWeighted = columnMinWidth_;
    const float totalGrowWidth = tablePrefWidth_ - tableMinWidth_;
    if (totalGrowWidth != 0.0f) {
        // Capped at both ends: below the minimum size the columns stay at their minimum and
        // overflow, above the preferred size they stop at it. With columns of 50 to 150 and 50 to
        // 100 and a width of 190 without padding, 90 is shared as 60 and 30, giving 110 and 80.
        const float extra = std::min(totalGrowWidth, std::max(0.0f, layoutWidth - tableMinWidth_));
        for (int i = 0; i < columns; ++i) {
            const float grow = columnPrefWidth_[i] - columnMinWidth_[i];
            columnWeighted[i] = columnMinWidth_[i] + extra * (grow / totalGrowWidth);
        }
    }
    std::vector<float> rowWeighted = rowMinHeight_;
    const float totalGrowHeight = tablePrefHeight_ - tableMinHeight_;
    if (totalGrowHeight != 0.0f) {
        const float extra =
            std::min(totalGrowHeight, std::max(0.0f, layoutHeight - tableMinHeight_));
        for (int i = 0; i < rows; ++i) {
            const float grow = rowPrefHeight_[i] - rowMinHeight_[i];
            rowWeighted[i] = rowMinHeight_[i] + extra * (grow / totalGrowHeight);
        }
    }

    struct Placed {
        float x = 0, y = 0, w = 0, h = 0;  // y from the table's top, downwards
    };
    // Runs parallel to cells_: the same index means the same cell in all the loops below.
    std::vector<Placed> placed(cells_.size());
    std::vector<float> columnWidth(columns, 0.0f);
    std::vector<float> rowHeight(rows, 0.0f);

    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const TableCell& c = *cells_[i];
        float spannedWeighted = 0.0f;
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            spannedWeighted += columnWeighted[col];
        }
        const float weightedHeight = rowWeighted[c.row_];
        const float prefWidth = clampedPref(c.prefW(), c.minW(), c.maxW());
        const float prefHeight = clampedPref(c.prefH(), c.minH(), c.maxH());
        // The provisional size is the preferred one, cut down when the column offers less; fill
        // may replace it later.
        placed[i].w =
            std::min(spannedWeighted - c.computedPadLeft_ - c.computedPadRight_, prefWidth);
        placed[i].h =
            std::min(weightedHeight - c.computedPadTop_ - c.computedPadBottom_, prefHeight);
        // A column that holds only parts of spanning cells stays at 0 here and gets its width from
        // the steps below.
        if (c.colspan_ == 1) {
            columnWidth[c.column_] = std::max(columnWidth[c.column_], spannedWeighted);
        }
        rowHeight[c.row_] = std::max(rowHeight[c.row_], weightedHeight);
    }

    // What is left goes to the expanding columns and rows by their weight; the last one
    // takes the rounding rest.
    float totalExpandWidth = 0.0f;
    for (float e : expandWidth_) {
        totalExpandWidth += e;
    }
    if (totalExpandWidth > 0.0f) {
        // Expansion shares the leftover, it doesn't make columns equal. In 300 without padding,
        // two expanding columns of 50 and 70 leave 180, and become 140 and 160.
        float extra = layoutWidth - hpadding;
        for (float w : columnWidth) {
            extra -= w;
        }
        if (extra > 0.0f) {
            float used = 0.0f;
            int last = 0;
            for (int i = 0; i < columns; ++i) {
                if (expandWidth_[i] == 0.0f) {
                    continue;
                }
                const float amount = extra * expandWidth_[i] / totalExpandWidth;
                columnWidth[i] += amount;
                used += amount;
                last = i;
            }
            // last is an expanding column for certain, since the total weight is above zero.
            // Adding the rest to it keeps rounding from leaving a sliver unused.
            columnWidth[last] += extra - used;
        }
    }
    float totalExpandHeight = 0.0f;
    for (float e : expandHeight_) {
        totalExpandHeight += e;
    }
    if (totalExpandHeight > 0.0f) {
        float extra = layoutHeight - vpadding;
        for (float h : rowHeight) {
            extra -= h;
        }
        if (extra > 0.0f) {
            float used = 0.0f;
            int last = 0;
            for (int i = 0; i < rows; ++i) {
                if (expandHeight_[i] == 0.0f) {
                    continue;
                }
                const float amount = extra * expandHeight_[i] / totalExpandHeight;
                rowHeight[i] += amount;
                used += amount;
                last = i;
            }
            rowHeight[last] += extra - used;
        }
    }

    // Spanning cells wider than their columns widen them evenly.
    for (const auto& cp : cells_) {
        const TableCell& c = *cp;
        if (c.colspan_ == 1) {
            continue;
        }
        float extra = 0.0f;
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            // Negative when expansion has already made the columns wider than their weighted
            // sizes; then nothing is added.
            extra += columnWeighted[col] - columnWidth[col];
        }
        extra -= std::max(0.0f, c.computedPadLeft_ + c.computedPadRight_);
        extra /= static_cast<float>(c.colspan_);
        if (extra > 0.0f) {
            for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
                columnWidth[col] += extra;
            }
        }
    }

    float tableWidth = hpadding;
    for (float w : columnWidth) {
        tableWidth += w;
    }
    float tableHeight = vpadding;
    for (float h : rowHeight) {
        tableHeight += h;
    }

    // tableWidth includes both side paddings, so the leftover is pure free space. With a width of
    // 300, paddings 10 and 20 and columns totalling 150, it is 120, and centred content starts at
    // 10 + 60 = 70. Content larger than the table makes it negative and sticks out.
    float x = padLeft_;
    if (hAlign_ == HAlign::Right) {
        x += layoutWidth - tableWidth;
    } else if (hAlign_ == HAlign::Centre) {
        x += (layoutWidth - tableWidth) / 2.0f;
    }
    float y = padTop_;
    if (vAlign_ == VAlign::Bottom) {
        y += layoutHeight - tableHeight;
    } else if (vAlign_ == VAlign::Centre) {
        y += (layoutHeight - tableHeight) / 2.0f;
    }

    // A cursor over the grid, which relies on the cells being stored row by row and left to right.
    float currentX = x;
    float currentY = y;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const TableCell& c = *cells_[i];
        Placed& p = placed[i];
        float spannedCellWidth = 0.0f;
        for (int col = c.column_; col < c.column_ + c.colspan_; ++col) {
            spannedCellWidth += columnWidth[col];
        }
        // From here on the width is without padding and currentX is at the padded left edge, so
        // the horizontal cases below need no padding terms.
        spannedCellWidth -= c.computedPadLeft_ + c.computedPadRight_;
        currentX += c.computedPadLeft_;

        if (c.fillX_ > 0.0f) {
            // Replaces the provisional width. The minimum holds even when the column is narrower,
            // and a set maximum is applied last.
            p.w = std::max(spannedCellWidth * c.fillX_, c.minW());
            if (c.maxW() > 0.0f) {
                p.w = std::min(p.w, c.maxW());
            }
        }
        if (c.fillY_ > 0.0f) {
            // The row height still contains the padding, unlike the width above, so it is taken
            // off here.
            p.h = std::max(rowHeight[c.row_] * c.fillY_ - c.computedPadTop_ - c.computedPadBottom_,
                           c.minH());
            if (c.maxH() > 0.0f) {
                p.h = std::min(p.h, c.maxH());
            }
        }

        switch (c.hAlign_) {
            case HAlign::Left:
                p.x = currentX;
                break;
            case HAlign::Right:
                p.x = currentX + spannedCellWidth - p.w;
                break;
            case HAlign::Centre:
                p.x = currentX + (spannedCellWidth - p.w) / 2.0f;
                break;
        }
        switch (c.vAlign_) {
            case VAlign::Top:
                p.y = currentY + c.computedPadTop_;
                break;
            case VAlign::Bottom:
                p.y = currentY + rowHeight[c.row_] - p.h - c.computedPadBottom_;
                break;
            case VAlign::Centre:
                // Centres between the paddings: in a row of 60 with a widget of 20 and a top
                // padding of 10, (60 - 20 + 10) / 2 gives 25, leaving 15 on either side within the
                // 50 that remain.
                p.y = currentY +
                      (rowHeight[c.row_] - p.h + c.computedPadTop_ - c.computedPadBottom_) / 2.0f;
                break;
        }

        if (c.endRow_) {
            currentX = x;
            currentY += rowHeight[c.row_];
        } else {
            // The left padding was added before placing, so only the inner width and right padding
            // remain to be skipped.
            currentX += spannedCellWidth + c.computedPadRight_;
        }
    }

    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (SceneNode* w = cells_[i]->widget_) {
            const Placed& p = placed[i];
            // Turns the distance from the top into a lower edge counted upwards: in a height of
            // 200, a widget 40 high placed 30 down gets y = 130. Empty cells have taken up their
            // room but have nothing to place.
            w->setBounds(p.x, layoutHeight - p.y - p.h, p.w, p.h);
        }
    }
}

void TableLayout::draw(QuadBatch& batch, float parentAlpha) {
    if (!isShown()) {
        return;
    }
    // Drawn before the children so that they end up on top of it.
    if (backdrop_) {
        const Point2 p = stagePosition();
        backdrop_->draw(batch, p.x, p.y, width(), height());
    }
    drawChildren(batch, parentAlpha);
}

}  // namespace platform
