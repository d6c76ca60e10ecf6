/*
 * Gives a table view the fixed look of a read-only record list and returns its horizontal header,
 * so the caller can go on to set up the columns.
 */
#include "ui/RecordGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace Ui {

QHeaderView* SetUpRecordGrid(QTableView* grid) {
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(false);
  grid->verticalHeader()->hide();
  grid->setCornerButtonEnabled(false);
  QHeaderView* header = grid->horizontalHeader();
  header->setObjectName(QStringLiteral("HeaderControl1"));
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  // The user cannot drag a column edge, so column widths are the caller's to set; the last column
  // does not stretch to fill the rest either.
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setStretchLastSection(false);
  return header;
}

}  // namespace Ui
