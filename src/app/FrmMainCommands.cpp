// The File menu's project commands and the export buttons.
#include <QPlainTextEdit>

#include "app/FrmMain.h"
#include "export/ExportCommands.h"
#include "project/ProjectCommands.h"
#include "project/Scene.h"

void FrmMain::MenOpen_Click() { commands_->Open(); }

void FrmMain::MenuSavea_Click() { commands_->Save(); }

void FrmMain::MenuSave_Click() { commands_->SaveAs(); }

// The exports join numbers with the text of Text2, read afresh for every export.
void FrmMain::Command9_Click() {
  exports_->TerrainJms(*CurrentScene().Landscape, Text2->toPlainText().toStdString());
}

void FrmMain::Command12_Click() { exports_->TerrainTriangles(*CurrentScene().Landscape); }

void FrmMain::Command10_Click() { exports_->ShowJmsDialog(); }

void FrmMain::Command13_Click() {
  exports_->SelectedObjectJms(ChosenObject(), Text2->toPlainText().toStdString());
}
