// A form: a top-level window of fixed design size whose controls lie directly
// on it. Load runs before the first showing; Unload closes and discards it.
#pragma once

#include <QWidget>

#include <functional>
#include <utility>

namespace zelvo::ui {

class CommandButton;

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int WindowState READ WindowState)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
public:
    // Client and outer sizes in twips, as the form was designed; the difference
    // is the frame that the outer Width and Height include.
    Form(const QString& name, QSize clientTwips, QSize outerTwips, Qt::WindowFlags flags);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    int WindowState() const; // 0 normal, 1 minimised, 2 maximised
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);

    // Raises Load once, then shows the form centred on the screen.
    void Load();
    void Show();
    // Shows the form modally: returns after it is unloaded; meanwhile the
    // other windows take no input.
    void ShowModal();
    // Closes the form; it is deleted once control returns to the event loop.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    // Esc that no control takes clicks the form's Cancel button. A form
    // whose design has no Cancel button says here what Esc does instead.
    void setEscapeAction(std::function<void()> action) { escapeAction_ = std::move(action); }

signals:
    void Unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    // The title bar's close box or a window key asks the form to close.
    // The default unloads it.
    virtual void QueryClose() { Unload(); }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centre();
    CommandButton* buttonWith(const char* property) const;

    QSize frameTwips_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::function<void()> escapeAction_;
};

} // namespace zelvo::ui