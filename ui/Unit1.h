#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

namespace zelqua::qt {

// Form1, the program's only window. Its controls and their settings
// are the form description form/Unit1.ui; the class adds the two click handlers.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // The controls, as uic builds them from Unit1.ui.
    [[nodiscard]] const Ui::TForm1& Controls() const { return *ui_; }

  public slots:
    // Query: shows QueryYear's answer for Edit1's text in Label3. A conversion
    // error leaves the window as it is and goes on to the general error report.
    void Button1Click();
    // Exit: closes Form1, which ends the program.
    void Button2Click();

  protected:
    bool event(QEvent* event) override;

  private:
    std::unique_ptr<Ui::TForm1> ui_;
};

}  // namespace zelqua::qt
