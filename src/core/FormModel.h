#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ControlModel.h"

namespace fd {

// How a window is framed; the view maps it to window flags.
enum class BorderStyle {
    Main,         // the main window: fixed frame, minimize box, no maximize box
    FixedSingle,  // dialogs: fixed frame, no minimize, maximize or close box
    FixedDialog,  // the About window
    None,         // the splash: no title bar
};

// Where a window first appears.
enum class Placement { SystemDefault, CenterScreen, Fixed };

// One window as plain data: its own properties and its controls. Controls live as long as the
// form, so references to them stay valid.
class FormModel {
  public:
    using ChangeListener = std::function<void(Property)>;

    explicit FormModel(std::string name);
    virtual ~FormModel() = default;
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    const std::string& name() const { return name_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);

    // Look-up by name, or by name and index for a control array member. The throwing forms
    // are for names the program itself uses; find() is for names that may be absent.
    ControlModel& control(const std::string& name);
    const ControlModel& control(const std::string& name) const;
    ControlModel& control(const std::string& name, int16_t index);
    const ControlModel& control(const std::string& name, int16_t index) const;
    ControlModel* find(const std::string& name, std::optional<int16_t> index = std::nullopt);
    const ControlModel* find(const std::string& name,
                             std::optional<int16_t> index = std::nullopt) const;

    // Every control in definition order (containers before what they hold).
    const std::vector<std::unique_ptr<ControlModel>>& controls() const { return controls_; }

    // Adds a control at design time. The container is a frame of this form or, by default,
    // the form itself.
    ControlInit add(ControlKind kind, const std::string& name, const std::string& container = "",
                    std::optional<int16_t> index = std::nullopt);

    // Clears every other option button of the container; called when one becomes chosen.
    void clearOtherOptions(const ControlModel& chosen);

    // Design data for the view: outer size in twips, frame, placement, task-bar entry.
    int width() const { return width_; }
    int height() const { return height_; }
    BorderStyle border() const { return border_; }
    Placement placement() const { return placement_; }
    int placeLeft() const { return placeLeft_; }
    int placeTop() const { return placeTop_; }
    bool inTaskBar() const { return inTaskBar_; }
    // Whether the size is of the client area rather than the outer frame.
    bool clientSize() const { return clientSize_; }
    void design(int width, int height, BorderStyle border, bool inTaskBar = true,
                bool clientSize = false);
    void placeAt(Placement placement, int left = 0, int top = 0);
    // The button that closes a window drawn without a close box, for a window manager that
    // draws one anyway; "" for a window whose close box is its own.
    const std::string& closeButton() const { return closeButton_; }
    void closeBy(const std::string& button) { closeButton_ = button; }

    void onChange(ChangeListener listener);

    // Events of the window itself: a click on its surface, a key that types a character
    // (the splash previews keys), and the close box or the end of the session (unload).
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(int key)>;
    void onClick(Handler handler);
    void click();
    void onKeyPress(KeyHandler handler);
    void keyPress(int key);
    void onUnload(Handler handler);
    void unload();

  private:
    void changed(Property property);

    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = false;
    std::string tag_;
    std::vector<std::unique_ptr<ControlModel>> controls_;
    // Look-up by name, then by index for array members: the launch and the plug-in pool read
    // controls by name often, so no key is built per look-up.
    struct Named {
        ControlModel* plain = nullptr;
        std::vector<ControlModel*> members;  // by index; null where none was added
    };
    std::unordered_map<std::string, Named> byName_;
    std::vector<ChangeListener> changeListeners_;
    std::vector<Handler> clickHandlers_;
    std::vector<KeyHandler> keyHandlers_;
    std::vector<Handler> unloadHandlers_;

    int width_ = 0, height_ = 0;
    BorderStyle border_ = BorderStyle::FixedSingle;
    Placement placement_ = Placement::SystemDefault;
    int placeLeft_ = 0, placeTop_ = 0;
    bool inTaskBar_ = true;
    bool clientSize_ = false;
    std::string closeButton_;
};

}  // namespace fd
