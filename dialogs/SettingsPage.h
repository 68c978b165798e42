// A page of the settings window: it shows some of the settings and writes
// back what the user chose. Each page is a file of its own.
#pragma once

#include "model/Settings.h"

#include <QWidget>

namespace zelvo::dialogs {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual QString title() const = 0;
    virtual void load(const zelvo::model::Settings& settings) = 0;
    virtual void store(zelvo::model::Settings& settings) const = 0;
    // A box whose text cannot be taken, with the sentence that says why; OK
    // then shows the sentence and leaves the box as it was typed.
    virtual QWidget* refused(QString& /*why*/) const { return nullptr; }
};

// The pages after the first, in their order; each is made for one showing.
// A page's controls are named like every control, for tests to find.
std::vector<SettingsPage*> MakeSettingsPages(QWidget* parent);

} // namespace zelvo::dialogs
