// Scrolling a list: clamping, resting on rows, drags and wheel turns.
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

float ScrollView::ViewHeight() const {
    return Rect().Size().y;
}

float ScrollView::MaxOffset() const {
    return std::max(0.0f, contentHeight - ViewHeight());
}

void ScrollView::SetContentHeight(float height) {
    contentHeight = std::max(0.0f, height);
    SetOffset(offset);
}

void ScrollView::SetOffset(float value) {
    offset = Clamp(value, 0.0f, MaxOffset());
    Apply();
}

void ScrollView::Apply() {
    if (content) content->anchoredPosition = {content->anchoredPosition.x, offset};
    const float slack = 0.5f;
    if (moreAbove) moreAbove->SetActive(offset > slack);
    if (moreBelow) moreBelow->SetActive(offset < MaxOffset() - slack);
}

float ScrollView::Snapped(float value) const {
    if (rowStep <= 0) return value;
    const float maxOffset = MaxOffset();
    // The last resting place shows the last row whole, even when the rows do not fill the view evenly.
    if (value >= maxOffset - rowStep * 0.5f) return maxOffset;
    return std::min(maxOffset, std::round(value / rowStep) * rowStep);
}

void ScrollView::ScrollIntoView(const RectTransform& child) {
    if (!content) return;
    // The child's extent below the content's top edge, in content units.
    const Rectangle view = Rect().WorldRect();
    const Rectangle c = child.WorldRect();
    const float contentTop = view.y + view.height + offset;
    const float top = contentTop - (c.y + c.height);
    const float bottom = contentTop - c.y;
    float target = offset;
    if (top < offset) target = top;
    if (bottom > offset + view.height) target = bottom - view.height;
    if (rowStep > 0 && target != offset) {
        target =
            target < offset ? std::floor(target / rowStep) * rowStep : std::ceil(target / rowStep) * rowStep;
    }
    SetOffset(target);
}

void ScrollView::ScrollByRows(int rows) {
    SetOffset(Snapped(Snapped(offset) + static_cast<float>(rows) * rowStep));
}

int ScrollView::RowsInView() const {
    if (rowStep <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(ViewHeight() / rowStep + 0.01f)));
}

void ScrollView::OnBeginDrag(Vector2) {
    dragging = true;
}

void ScrollView::OnDrag(Vector2 delta) {
    // A finger moving up pulls the list up, showing the rows below.
    SetOffset(offset + delta.y);
}

void ScrollView::OnEndDrag() {
    dragging = false;
    SetOffset(Snapped(offset));
}

void ScrollView::OnScroll(float notches) {
    SetOffset(Snapped(offset - notches * rowStep));
}

}  // namespace Cubiclove
