// Fonts by the names the windows were designed with. Faces missing here are
// replaced by metric-compatible or Arabic-capable ones from the system.
#pragma once

#include <QFont>

namespace zelvo::ui {

// Loads the faces that travel with the program and registers the
// replacements, once; later calls do nothing.
void InstallFontSubstitutes();

QFont MakeFont(const QString& family, double points, bool bold = false);

// Text for paper in either script: Arial's Latin and an Arabic whose joined
// letters a PDF keeps as text that can be searched and copied.
QFont MakePaperFont(double points, bool bold = false);

} // namespace zelvo::ui