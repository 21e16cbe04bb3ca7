/*
 * Implements the control model. Each setter stores its value and then calls Changed, which tells
 * the window system if one exists. Some setters return early when the value is unchanged; the
 * others notify on every call. Parent links keep the parent's child list in step. Fonts and hint
 * visibility can be inherited up the parent chain. The input calls forward to their handlers when
 * set, and AlignControls places aligned children edge by edge.
 */
#include "platform/vcl/controls.h"

#include <algorithm>
#include <map>

#include "platform/vcl/forms.h"
#include "platform/vcl/runtime.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Takes the control out of its parent's list, so that the list does not keep a pointer to it.
TControl::~TControl() { SetParent(nullptr); }

void TControl::Changed() {
    // Without a window system only the model changes; nothing is reported.
    if (HasWindowSystem()) GetWindowSystem().ControlChanged(*this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

void TControl::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    Changed();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed();
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed();
}

void TControl::SetHint(const std::string& v) {
    hint_ = v;
    Changed();
}

void TControl::SetShowHint(bool v) {
    showHint_ = v;
    // Setting ShowHint detaches it from the parent's setting, since ShowHint() then reads
    // showHint_.
    parentShowHint_ = false;
    Changed();
}

void TControl::SetParentShowHint(bool v) {
    parentShowHint_ = v;
    Changed();
}

void TControl::SetCursor(TCursor v) {
    cursor_ = v;
    Changed();
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    Changed();
}

bool TControl::ShowHint() const {
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

// Example: "Open|Opens a file" gives "Open". With no "|", find returns npos and the whole hint is
// kept.
std::string TControl::ShortHint() const { return hint_.substr(0, hint_.find('|')); }

const TFont& TControl::Font() const {
    if (parentFont_ && parent_) return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    parentFont_ = false;
    Changed();
}

// Only the child lists change here; no Changed notice is sent.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // Null when the topmost ancestor is not a form.
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

void TControl::Update() {
    if (HasWindowSystem()) GetWindowSystem().RepaintNow(*this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

TWinControl::~TWinControl() {
    // Children are not owned, only unhooked, so their later destructors skip erasing themselves
    // from this list.
    for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::AddChild(TComponent* child) {
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(this);
}

void TWinControl::AlignControls() {
    // r starts as the client area, and each edge-aligned control takes a strip from it. Client
    // controls get whatever remains, and all of them get the same rectangle.
    TRect r = ClientRect();
    for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
        // Controls along the same edge keep the order they stand in, whatever
        // the order of the description: a splitter stays beside its pane.
        std::vector<TControl*> group;
        for (TControl* c : controls_)
            if (c->Align() == pass && c->Visible()) group.push_back(c);
        // Top and Left groups sort by distance from their edge. Bottom and Right groups sort by
        // their negated far edge, so the control nearest the edge goes first. Example: Bottom
        // controls spanning 280–300 and 200–260 get keys -300 and -260, so the lower one is placed
        // at the bottom first.
        auto distance = [pass](const TControl* c) {
            switch (pass) {
            case TAlign::Top:
                return c->Top();
            case TAlign::Bottom:
                return -(c->Top() + c->Height());
            case TAlign::Left:
                return c->Left();
            case TAlign::Right:
                return -(c->Left() + c->Width());
            default:
                return 0;
            }
        };
        std::stable_sort(group.begin(), group.end(),
                         [&](const TControl* a, const TControl* b) { return distance(a) < distance(b); });
        for (TControl* c : group) {
            switch (pass) {
            case TAlign::Top:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case TAlign::Bottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case TAlign::Left:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case TAlign::Right:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            default:
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
        }
    }
    // Recursion runs after this level is placed, so children lay out within their parents' final
    // sizes.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->AlignControls();
}

} // namespace vcl
