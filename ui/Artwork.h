// The program's own pictures, built into it: the window icon, the banner
// along the bottom of the main window and the About box's emblem.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zelvo::ui {

QIcon ProgramIcon();     // every size the icon comes in
QPixmap IconPicture();   // the 32 x 32 icon
QPixmap BannerPicture(); // 1171 x 142
QPixmap EmblemPicture();

} // namespace zelvo::ui