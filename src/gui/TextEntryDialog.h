#pragma once

#include <QDialog>

#include "core/services/Dialogs.h"

class QLineEdit;

namespace fd::gui {

// A prompt, one line to type and OK and Cancel, with the program's title; a masked line shows
// a mask for each character, for a password. The prompt is plain text, whatever it holds.
class TextEntryDialog : public QDialog {
  public:
    TextEntryDialog(const TextRequest& request, QWidget* parent);

    QLineEdit* field() const { return field_; }

  private:
    QLineEdit* field_;
};

}  // namespace fd::gui
