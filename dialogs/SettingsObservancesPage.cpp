#include "dialogs/SettingsObservancesPage.h"

#include "model/Observances.h"
#include "ui/Controls.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zelvo::dialogs {

SettingsObservancesPage::SettingsObservancesPage(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("pgObservances"));
    auto* column = new QVBoxLayout(this);
    int i = 0;
    for (const zelvo::model::Observance& o : zelvo::model::AllObservances()) {
        auto* box = new QCheckBox(this);
        // One column of checkboxes; the Arabic name first, as on every caption here.
        ui::SetUpControl(box, QStringLiteral("chkObservance"), i, {});
        box->setText(ui::look::LeftToRight(
            QString::fromUtf8(o.arabic.data(), static_cast<qsizetype>(o.arabic.size())) + QStringLiteral("  ") +
            QString::fromUtf8(o.english.data(), static_cast<qsizetype>(o.english.size()))));
        box->setProperty("observance", QString::fromUtf8(o.id.data(), static_cast<qsizetype>(o.id.size())));
        chkObservance.push_back(box);
        column->addWidget(box);
        ++i;
    }
    column->addStretch(1);
}

QString SettingsObservancesPage::title() const { return QStringLiteral("المناسبات  Observances"); }

void SettingsObservancesPage::load(const zelvo::model::Settings& settings)
{
    const zelvo::model::ObservanceSet on = settings.observancesOn();
    for (QCheckBox* box : chkObservance)
        box->setChecked(on.contains(box->property("observance").toString().toStdString()));
}

void SettingsObservancesPage::store(zelvo::model::Settings& settings) const
{
    // Only choices that differ from the default are kept, so that a later
    // version's new defaults still reach the user.
    settings.observances.clear();
    for (const QCheckBox* box : chkObservance) {
        const std::string id = box->property("observance").toString().toStdString();
        const zelvo::model::Observance* o = zelvo::model::FindObservance(id);
        if (o && box->isChecked() != o->onByDefault)
            settings.observances[id] = box->isChecked();
    }
}

} // namespace zelvo::dialogs
