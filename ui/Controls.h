// The controls of the forms, each exposing the run-time properties the windows
// use, in their units: places in twips, colours as 0xBBGGRR. Every control's
// objectName is its name, "name(index)" for a member of a control array.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class QPainter;

#include <cstdint>
#include <vector>

namespace zelvo::ui {

// Where a control sits on its form, in twips, and its array index (-1: none).
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Common to all controls: name, index and place in twips.
void SetUpControl(QWidget* control, const QString& name, int index, const Place& place);
QString ControlName(const QString& name, int index);

class Label : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Mark READ Mark WRITE setMark)
    Q_PROPERTY(int Index READ Index)
public:
    enum class Back { Transparent, Opaque };
    // A small dot in a top corner, for a day worth noting: 0 none, 1 top
    // left, 2 top right. Drawn over the label, inside its frame.
    enum MarkPlace { NoMark = 0, MarkTopLeft = 1, MarkTopRight = 2 };
    Label(QWidget* form, const QString& name, int index, const Place& place, Back back = Back::Transparent);

    // Reads back exactly as set; character 13 starts a new line on screen.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int ForeColor() const { return foreColor_; }
    void setForeColor(int bgr);
    int BackColor() const { return backColor_; }
    void setBackColor(int bgr);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    int Left() const { return left_; }
    void setLeft(int twips);
    int Index() const { return index_; }
    int Mark() const { return mark_; }
    void setMark(int place);

signals:
    void Click(std::int16_t index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int mark_ = NoMark;
    QString caption_;
    int foreColor_ = 0;
    int backColor_ = 0xFFFFFF;
    bool foreSet_ = false; // set by the program, not inherited from the form
    bool backSet_ = false;
    int borderStyle_ = 0;
    int left_ = 0;
    int index_ = -1;
    bool pressed_ = false;
};

class CommandButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ Default WRITE setDefaultButton)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(int Index READ Index)
public:
    CommandButton(QWidget* form, const QString& name, int index, const Place& place, const QString& caption);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Enter clicks the button that has the focus, else the form's Default
    // button; Esc clicks the form's Cancel button.
    bool Default() const { return default_; }
    void setDefaultButton(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }
    int Index() const { return index_; }

signals:
    void Click(std::int16_t index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    int index_ = -1;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Caption READ Caption)
    Q_PROPERTY(int Index READ Index)
public:
    OptionButton(QWidget* form, const QString& name, int index, const Place& place, const QString& caption);
    bool Value() const { return isChecked(); }
    // Setting True clears the form's other options; setting False is ignored,
    // as an option is cleared only by selecting another one.
    void setValue(bool on);
    QString Caption() const { return caption_; }
    int Index() const { return index_; }

signals:
    // Raised only when the option turns from unselected to selected.
    void Click(std::int16_t index);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A click anywhere on the control selects it, not only on the mark and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    // Breaks the caption between words onto as many lines as the box needs.
    void wrapCaption();
    int textRoom() const;

    QString caption_;
    QStringList lines_;
    std::vector<int> baselines_; // each line's, stacked by its ink; empty when they do not fit
    bool wrapped_ = false;       // lines_ fit the present font and width
    int index_ = -1;
};

class TextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setTextValue)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int Index READ Index)
public:
    TextBox(QWidget* form, const QString& name, int index, const Place& place, int maxLength);
    QString Text() const { return text(); }
    void setTextValue(const QString& value) { setText(value); }
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    int Index() const { return index_; }
    // Inserts pasted text without the blanks around it, so that " 2025 "
    // pasted into a four-character box gives 2025.
    void pasteTrimmed(const QString& pasted);

signals:
    void GotFocus(std::int16_t index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int index_ = -1;
    bool selectOnClick_ = false;
};

// A picture drawn stretched to the control; optionally a thin frame.
class Image : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
public:
    Image(QWidget* form, const QString& name, int index, const Place& place);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    int borderStyle_ = 0;
};

// A picture shown at its own size; the control takes the picture's size.
class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
public:
    PictureBox(QWidget* form, const QString& name, int index, const Place& place);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// Lines and shapes are windowless: the form draws them beneath its other
// controls, in the order they were made, and they take no events. A window
// of their own for each of the dozens of ring-binding strokes would cost
// start-up time for nothing.
class GraphicControl : public QObject {
    Q_OBJECT
public:
    GraphicControl(QWidget* form, const QString& name, int index, const QRect& box);
    QRect geometry() const { return box_; } // on the form, in pixels
    virtual void paint(QPainter& painter) const = 0;

private:
    QRect box_;
};

// A straight line between two points of the form, in twips; width in pixels.
class Line : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ BorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth)
public:
    Line(QWidget* form, const QString& name, int index, int x1, int y1, int x2, int y2, int bgr, int widthPx);
    int BorderColor() const { return color_; }
    int BorderWidth() const { return widthPx_; }
    void paint(QPainter& painter) const override;

private:
    QPoint from_;
    QPoint to_;
    int color_;
    int widthPx_;
};

// A filled circle centred in its box, as wide as the box is tall.
class Shape : public GraphicControl {
    Q_OBJECT
    Q_PROPERTY(int FillColor READ FillColor)
public:
    Shape(QWidget* form, const QString& name, int index, const Place& place, int fillBgr, int borderBgr);
    int FillColor() const { return fill_; }
    void paint(QPainter& painter) const override;

private:
    int fill_;
    int border_;
};

} // namespace zelvo::ui