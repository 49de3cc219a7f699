// The Terrain Builder: a small tool window in which the user paints the project's heightmap
// with a hill or a pit brush, watches the height profiles of the row and column under the
// mouse, and hands every finished stroke to the editor, which saves it and rebuilds the terrain.
#pragma once

#include <QWidget>
#include <string>

#include "builder/LevelPicture.h"

class Dialogs;
class FileError;
class PictureBox;
class QLabel;
class BuilderWindowHost;

class FrmTerrainBuilder : public QWidget {
 public:
  static constexpr int CanvasSize = 81;
  static constexpr int BrushBoxSize = 33;

  // Messages and file choices go through `dialogs`. The window is a tool window of `parent`.
  FrmTerrainBuilder(BuilderWindowHost& host, Dialogs& dialogs, QWidget* parent = nullptr);

  // "New &Terrain": shows the window without waiting; the canvas keeps what it held.
  void ShowBuilder();
  // A click on the minimap: shows the window, then the canvas takes the minimap's picture.
  void ShowBuilder(const QImage& minimapPicture);
  // The canvas shows `picture` (an undone stroke, a stroke that was not kept).
  void SetCanvas(const QImage& picture);

  // Handlers, named after their controls. The controls call them; so may tests.
  void canvasBox_MouseMove(Qt::MouseButtons buttons, int X, int Y);
  void canvasBox_MouseUp();
  void hill_Click();
  void pit_Click();
  void CmdOpen_Click();
  void CmdBrush_Click();
  void CmdSave_Click();
  void CmdOk_Click();

  const LevelPicture& Canvas() const { return canvas_; }
  const LevelPicture& Brush() const { return brush_; }

 private:
  void BuildControls();
  void Form_Load();
  void ChooseBrushFile(const std::string& stored, PictureBox* marked);
  void CanvasChanged();
  void ShowProblem(const FileError& error, const std::string& outcome);

  BuilderWindowHost& host_;
  Dialogs& dialogs_;
  LevelPicture canvas_{CanvasSize, CanvasSize};
  LevelPicture brush_{BrushBoxSize, BrushBoxSize};
  bool loaded_ = false;

  PictureBox* canvasBox_ = nullptr;
  PictureBox* hill_ = nullptr;
  PictureBox* pit_ = nullptr;
  PictureBox* front_ = nullptr;
  PictureBox* side_ = nullptr;
  QLabel* colourValueLabel_ = nullptr;
};
