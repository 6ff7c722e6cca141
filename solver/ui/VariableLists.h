// The two lists of the Min/Max and uncertainty dialogs: one variable chosen
// in ListBox1, several in ListBox2.
#pragma once

#include <QListWidget>

inline void MakeVariableLists(QWidget* parent, QListWidget*& single, QListWidget*& multiple) {
  single = new QListWidget(parent);
  single->setObjectName(QStringLiteral("ListBox1"));
  multiple = new QListWidget(parent);
  multiple->setObjectName(QStringLiteral("ListBox2"));
  multiple->setSelectionMode(QAbstractItemView::MultiSelection);
}
