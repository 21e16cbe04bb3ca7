#pragma once
// Visual controls: the state the system relies on lives here, a peer (when the
// control's form is on screen) mirrors it. Setters update the model first, then
// tell the backend; input comes back as the Do* calls, which fire the events.
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"

namespace vcl {

class TWinControl;
class TForm;
class TPopupMenu;

enum class TCursor { Default, HandPoint, HSplit };

enum class TMouseButton { Left, Right, Middle };
// Keys and buttons held during a mouse event.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// How a control came to hold the keyboard focus: a click places the caret
// where it lands; the keyboard (Tab, an accelerator), its window's showing or
// code hand over the control as a whole.
enum class TFocusCause { Keyboard, Mouse, Other };
// Where a control sits in its parent: stretched along an edge, filling what the
// other aligned controls leave, or placed by its own bounds.
enum class TAlign { None, Top, Bottom, Left, Right, Client };

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    // The part of the hint before "|" is the tool-tip.
    std::string ShortHint() const;
    // Whether the tool-tip shows: the control's own setting, or its parent's
    // while ParentShowHint holds.
    bool ShowHint() const;
    // The control's own setting; its parent's no longer counts.
    void SetShowHint(bool v);
    void SetParentShowHint(bool v);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }
    TAlign Align() const { return align_; }
    // Takes effect at the parent's next AlignControls.
    void SetAlign(TAlign v) { align_ = v; }

    // The control's own font, or its parent's when ParentFont holds.
    const TFont& Font() const;
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    // The control's own font; ParentFont no longer holds.
    void SetFont(const TFont& f);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    TForm* ParentForm() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Mouse events over the control's own surface, in its client coordinates.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Repaints the control's window now, so that its latest state is on the
    // screen when this returns.
    void Update();

    // A person's input, as reported by a peer.
    virtual void Click();
    void DblClick();
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

protected:
    void Changed(); // tells the backend that the control's state moved

private:
    friend class TWinControl;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = TCursor::Default;
    int tabOrder_ = -1;
    TAlign align_ = TAlign::None;
    TFont font_;
    bool parentFont_ = true;
    TWinControl* parent_ = nullptr;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;
    const std::vector<TControl*>& Controls() const { return controls_; }
    void AddChild(TComponent* child) override;
    // The area children are placed in, in the control's own coordinates.
    virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    // Places the aligned children (top, bottom, left, right, then client, each
    // group in description order) and their children in turn.
    void AlignControls();
    // The control took the keyboard focus.
    virtual void Enter(TFocusCause) {}

private:
    friend class TControl;
    std::vector<TControl*> controls_; // children in description order (not owned)
};

} // namespace vcl
