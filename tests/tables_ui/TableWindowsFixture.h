// Table tests with the table windows on screen in an MDI area of their own.
#pragma once

#include <QApplication>
#include <QMdiArea>
#include <memory>

#include "tables/ui/TableForm.h"
#include "tests/tables/TablesFixture.h"

class TableWindowsTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 700);
    area->show();
    InstallTableWindows(area.get());
  }
  void TearDown() override {
    DisposeTableWindows();
    MakeTableView = nullptr;
    QApplication::processEvents();
    area.reset();
    TablesTest::TearDown();
  }
  std::unique_ptr<QMdiArea> area;
};
