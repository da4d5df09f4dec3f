#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fd {

class FormModel;

enum class ControlKind {
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    CommandButton,
    Frame,
    StatusBar,
    PictureBox,
    Image,
    MenuItem,
    TabStrip,
    Timer,
    DriveList,
    DirectoryList,
    Line,
    FileDialog,
};

// Which property changed; the view redraws from it.
enum class Property {
    Caption,
    Text,
    Value,
    Enabled,
    Visible,
    Tag,
    Place,
    ToolTip,
    List,
    SimpleText,
    Picture,
    Font,
};

// One tab of a tab strip.
struct TabInfo {
    std::string caption;
    std::string key;
    std::string toolTip;
};

// A font the view should use for a control; empty family means the system's.
struct FontInfo {
    std::string family;
    double pointSize = 0;
    bool bold = false;
};

// A colour of the system's scheme; the view takes it from its palette.
enum class SystemColour { Default, DarkShadow, ActiveBorder, WindowFrame };

// One control as plain data. Setters raise the events the program relies on, synchronously:
// a check box's click when its value changes, an option button's click when it becomes
// chosen (after the others of its container were cleared). Setting a property to the value it
// already has raises nothing, which also keeps view and model from echoing each other.
class ControlModel {
  public:
    using ClickHandler = std::function<void()>;
    using ChangeListener = std::function<void(Property)>;

    ControlModel(FormModel& form, ControlKind kind, std::string name, std::string container,
                 std::optional<int16_t> index = std::nullopt);
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;

    FormModel& form() const { return form_; }
    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    std::optional<int16_t> index() const { return index_; }
    // The frame or form that holds the control (the form's name for top-level controls).
    const std::string& container() const { return container_; }

    // Texts are taken by value so that a long one can be moved in rather than copied.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // Check box value: 0 unchecked, 1 checked.
    int16_t value() const { return value_; }
    void setValue(int16_t value);

    // Option button value: true when chosen.
    bool chosen() const { return chosen_; }
    void setChosen(bool chosen);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool visible() const { return visible_; }
    void setVisible(bool visible);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    int16_t left() const { return left_; }
    int16_t top() const { return top_; }
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }
    void setLeft(int16_t left);
    void setTop(int16_t top);
    // A negative size is refused, as the toolkit would; false tells the caller.
    bool setWidth(int16_t width);
    bool setHeight(int16_t height);

    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip);

    // Status bar text.
    const std::string& simpleText() const { return simpleText_; }
    void setSimpleText(const std::string& text);

    // Picture boxes and images: the file the picture was loaded from ("" for none) or a
    // resource name of the program's own pictures.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& picture);

    // Combo box list.
    const std::vector<std::string>& list() const { return list_; }
    int listCount() const { return static_cast<int>(list_.size()); }
    const std::string& item(int i) const { return list_.at(static_cast<size_t>(i)); }
    void insertItem(std::string text, int i);
    void addItem(std::string text);
    void removeItem(int i);
    // Replaces the whole list at once (the folder and drive lists), as one change.
    void setList(const std::vector<std::string>& items);
    // Empties the list and the text.
    void clear();

    // Fixed properties that shape how the view draws the control.
    const std::string& shortcut() const { return shortcut_; }
    bool masked() const { return masked_; }
    bool multiLine() const { return multiLine_; }
    // A multi-line box with both scroll bars, whose lines do not wrap.
    bool scrollBars() const { return scrollBars_; }
    bool readOnly() const { return readOnly_; }
    bool isDefault() const { return isDefault_; }
    bool isCancel() const { return isCancel_; }
    bool separator() const { return separator_; }
    // A plug-in pool member: a plug-in gives its place and size, and it is shown exactly so.
    bool poolMember() const { return poolMember_; }
    const FontInfo& font() const { return font_; }
    SystemColour foreColour() const { return foreColour_; }
    SystemColour backColour() const { return backColour_; }
    const std::vector<TabInfo>& tabs() const { return tabs_; }
    // A line's end point, relative to its container.
    int16_t x2() const { return x2_; }
    int16_t y2() const { return y2_; }

    // The tab strip's selected tab, 0-based.
    int selectedTab() const { return selectedTab_; }
    void setSelectedTab(int index);

    // Handlers run on click; listeners see every property change.
    void onClick(ClickHandler handler);
    void onChange(ChangeListener listener);
    // Runs the click handlers as a press of a button, a menu item or a tab does.
    void click();

  private:
    friend class ControlInit;
    void changed(Property property);

    FormModel& form_;
    ControlKind kind_;
    std::string name_;
    std::string container_;
    std::optional<int16_t> index_;

    std::string caption_;
    std::string text_;
    int16_t value_ = 0;
    bool chosen_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    int16_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int16_t x2_ = 0, y2_ = 0;
    std::string toolTip_;
    std::string simpleText_;
    std::string picture_;
    std::vector<std::string> list_;
    int selectedTab_ = 0;

    std::string shortcut_;
    bool masked_ = false, multiLine_ = false, scrollBars_ = false, readOnly_ = false;
    bool isDefault_ = false, isCancel_ = false, separator_ = false, poolMember_ = false;
    FontInfo font_;
    SystemColour foreColour_ = SystemColour::Default, backColour_ = SystemColour::Default;
    std::vector<TabInfo> tabs_;

    std::vector<ClickHandler> clickHandlers_;
    std::vector<ChangeListener> changeListeners_;
};

// Writes a control's design-time properties without raising events; used by the form tables.
class ControlInit {
  public:
    explicit ControlInit(ControlModel& control) : c_(control) {}
    ControlInit& caption(const std::string& v);
    ControlInit& text(const std::string& v);
    ControlInit& list(const std::vector<std::string>& items);
    ControlInit& checked(int16_t v = 1);
    ControlInit& chosen(bool v = true);
    ControlInit& off();
    ControlInit& hidden();
    ControlInit& tag(const std::string& v);
    ControlInit& at(int16_t left, int16_t top, int16_t width, int16_t height);
    ControlInit& at(int16_t left, int16_t top);
    ControlInit& lineTo(int16_t x2, int16_t y2);
    ControlInit& tip(const std::string& v);
    ControlInit& simpleText(const std::string& v);
    ControlInit& picture(const std::string& v);
    ControlInit& shortcut(const std::string& v);
    ControlInit& masked();
    ControlInit& multiLine();
    ControlInit& scrollBars();
    ControlInit& readOnly();
    ControlInit& defaultButton();
    ControlInit& cancelButton();
    ControlInit& separator();
    ControlInit& poolMember();
    ControlInit& font(const std::string& family, double points, bool bold = false);
    ControlInit& colours(SystemColour fore, SystemColour back = SystemColour::Default);
    ControlInit& tabs(const std::vector<TabInfo>& tabs);
    ControlModel& control() { return c_; }

  private:
    ControlModel& c_;
};

}  // namespace fd
