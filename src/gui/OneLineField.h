#pragma once

#include <QLineEdit>

namespace fd::gui {

// A one-line text box. A text too long for it, such as a path, shows its start and its end
// about an ellipsis while the field has no focus, so the folders it starts in and the file it
// names both show; with the focus the whole text is there to edit.
class OneLineField : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // The text as the field draws it now.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textArea() const;
};

}  // namespace fd::gui
