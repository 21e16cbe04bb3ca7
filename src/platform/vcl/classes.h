#pragma once
// TObject and TComponent: ownership, names, and the steps by which a form's
// design places its components and finishes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/runtime.h"

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    std::string Name;
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(const std::string& name) const;

    // Called for each nested object of the description, after it was created.
    virtual void AddChild(TComponent* child);
    // Called once the whole description is applied (references resolved).
    virtual void Loaded() {}

private:
    TComponent* owner_;
    std::vector<TComponent*> components_; // owned; destroyed last-created first
};

// "&Ok" -> Alt+O; "&&" shows a single "&". Returns the letter or 0.
char AcceleratorOf(const std::string& caption);
// The caption as shown: single "&" removed, "&&" turned into "&".
std::string StripAccelerator(const std::string& caption);

} // namespace vcl
