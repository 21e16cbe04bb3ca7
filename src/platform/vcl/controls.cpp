#include "platform/vcl/controls.h"

#include <algorithm>
#include <map>

#include "platform/vcl/backend.h"
#include "platform/vcl/dfmreader.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/forms.h"

namespace vcl {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::Changed() {
    if (HasBackend()) GetBackend().ControlChanged(*this);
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
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

void TControl::Update() {
    if (HasBackend()) GetBackend().RepaintNow(*this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::SetProperty(std::string_view name, const DfmValue& value) {
    if (name == "Left") left_ = value.AsInt(name);
    else if (name == "Top") top_ = value.AsInt(name);
    else if (name == "Width") width_ = value.AsInt(name);
    else if (name == "Height") height_ = value.AsInt(name);
    else if (name == "Caption" || name == "Text") caption_ = value.AsString(name);
    else if (name == "Visible") visible_ = value.AsBool(name);
    else if (name == "Enabled") enabled_ = value.AsBool(name);
    else if (name == "Hint") hint_ = value.AsString(name);
    else if (name == "ShowHint") {
        showHint_ = value.AsBool(name);
        parentShowHint_ = false;
    } else if (name == "ParentShowHint") parentShowHint_ = value.AsBool(name);
    else if (name == "TabOrder") tabOrder_ = value.AsInt(name);
    else if (name == "ParentFont") parentFont_ = value.AsBool(name);
    else if (name == "Align") {
        static const std::map<std::string, TAlign> aligns = {
            {"alNone", TAlign::None}, {"alTop", TAlign::Top},     {"alBottom", TAlign::Bottom},
            {"alLeft", TAlign::Left}, {"alRight", TAlign::Right}, {"alClient", TAlign::Client}};
        auto it = aligns.find(value.AsIdent(name));
        if (it == aligns.end()) throw Exception("Unknown alignment " + value.text);
        align_ = it->second;
    }
    else if (name == "Cursor") {
        const std::string& c = value.AsIdent(name);
        if (c == "crHandPoint") cursor_ = TCursor::HandPoint;
        else if (c == "crHSplit") cursor_ = TCursor::HSplit;
        else if (c == "crDefault") cursor_ = TCursor::Default;
        else throw Exception("Unknown cursor " + c);
    } else if (font_.SetProperty(name, value)) parentFont_ = false;
    else TComponent::SetProperty(name, value);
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

bool TControl::AssignEvent(std::string_view name, const std::any& handler) {
    if (name == "OnMouseDown" || name == "OnMouseUp") {
        AssignHandler(name == "OnMouseDown" ? OnMouseDown : OnMouseUp, handler, name);
        return true;
    }
    if (name == "OnMouseMove") {
        AssignHandler(OnMouseMove, handler, name);
        return true;
    }
    return TComponent::AssignEvent(name, handler);
}

TNotifyEvent* TControl::EventSlot(std::string_view name) {
    if (name == "OnClick") return &OnClick;
    if (name == "OnDblClick") return &OnDblClick;
    return TComponent::EventSlot(name);
}

TWinControl::~TWinControl() {
    for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::AddChild(TComponent* child) {
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(this);
}

void TWinControl::AlignControls() {
    TRect r = ClientRect();
    for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
        // Controls along the same edge keep the order they stand in, whatever
        // the order of the description: a splitter stays beside its pane.
        std::vector<TControl*> group;
        for (TControl* c : controls_)
            if (c->Align() == pass && c->Visible()) group.push_back(c);
        auto distance = [pass](const TControl* c) {
            switch (pass) {
            case TAlign::Top: return c->Top();
            case TAlign::Bottom: return -(c->Top() + c->Height());
            case TAlign::Left: return c->Left();
            case TAlign::Right: return -(c->Left() + c->Width());
            default: return 0;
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
            default: c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); break;
            }
        }
    }
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->AlignControls();
}

} // namespace vcl
