// Column sort of the report-style list views: a click on a header sorts by that column, the next
// click reverses the order.
#pragma once

namespace plat {
class ListView;
}

namespace mdlSortierenListView {

// Sorts lvw by column (0 = the item text) and flips its sort order. sortType 0 compares the texts,
// 1 compares texts that read as numbers by value, 2 texts that read as dates by date; texts that do not
// read so are compared as texts and come after the empty ones and the values.
void SortiereListView(int column, plat::ListView& lvw, int sortType);

}  // namespace mdlSortierenListView

using mdlSortierenListView::SortiereListView;
