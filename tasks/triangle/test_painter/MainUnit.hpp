// The test painter's window: the form Form1 with the picture Image1 and the field Edit1. Enter
// in the field draws the typed triangle test; a click on the picture saves it as N.in and N.png.
// The handlers only move data between the widgets and the platform-free core.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "tasks/triangle/test_painter/core/canvas.hpp"
#include "tasks/triangle/test_painter/core/triangle_test.hpp"

// Every message box of the window goes through here, so tests can record them instead of
// waiting on a modal box.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box with the text and an OK button; returns when the user closes it.
  virtual void ShowMessage(const QString& text) = 0;
};

class ModalMessageBoxes final : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override;
};

// The hint shown before the window appears.
extern const char* const painter_hint;

// The picture control: shows its bitmap, if it has one, and reports left-button clicks.
class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent);

  // The drawing surface. The first call gives the empty picture its bitmap.
  painter::Canvas& canvas();
  // The bitmap, or null while nothing has been drawn.
  const painter::Canvas* picture() const { return picture_ ? &*picture_ : nullptr; }

 signals:
  void clicked();

 protected:
  void paintEvent(class QPaintEvent* event) override;
  void mousePressEvent(class QMouseEvent* event) override;
  void mouseReleaseEvent(class QMouseEvent* event) override;

 private:
  std::optional<painter::Canvas> picture_;
  bool pressed_ = false;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the form and runs FormCreate; the caller shows it. Files are saved in folder.
  TForm1(MessageBoxes& boxes, std::filesystem::path folder);

  TImage* Image1;
  QLineEdit* Edit1;

  void FormCreate();
  // Acts on the Enter key's character (13) only and leaves key as it is.
  void Edit1KeyPress(QChar& key);
  void Image1Click();
  // Maps a test point into Image1 and moves the pen there or draws a line to it.
  void PlotPoint(std::int32_t x, std::int32_t y, bool draw);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a handler; an exception it lets out is shown in a box and the window goes on.
  template <typename Handler>
  void guarded(Handler handler);

  MessageBoxes& boxes_;
  std::filesystem::path folder_;
  painter::BoundingBox box_;  // set afresh by every Enter, read by PlotPoint
};

// Creates Form1 (its hint box closes before anything is shown), then shows it.
std::unique_ptr<TForm1> CreateForm1(MessageBoxes& boxes, const std::filesystem::path& folder);
