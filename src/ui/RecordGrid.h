#pragma once
// The look shared by the record tables (statistics, game log): whole-row single selection,
// no editing, a vertical scroll bar only, fixed clickable column headers without row
// headers. Returns the horizontal header, the windows' "HeaderControl1".

class QHeaderView;
class QTableView;

namespace Ui {

QHeaderView* SetUpRecordGrid(QTableView* grid);

}  // namespace Ui
