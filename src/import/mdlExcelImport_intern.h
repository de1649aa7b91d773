// Inside the Excel import only: the sheet read, kept by the sheet's side (mdlExcelImport_Blatt.cpp: reading the
// workbook, its header, the preview, a workbook changed on disk) for the reading of the rows at O K
// (mdlExcelImport.cpp). No other module includes this.
#pragma once

#include "import/mdlExcelImport.h"
#include "platform/xlsread.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace mdlExcelImport::intern {

// The surname's and the first name's lists (their indexes).
constexpr int kNamenslisten[2] = {0, 1};

// The file as it was read: whether it could be opened, and a digest of its bytes.
struct Dateistand {
    bool datei = false;
    QByteArray pruefsumme;
    bool operator==(const Dateistand&) const = default;
};

// The sheet read (when the workbook was chosen, or again after it changed on disk) and its header in effect.
struct Gelesen {
    QString pfad;  // the workbook's full path as chosen
    Dateistand stand;
    plat::XlsSheet blatt;
    Tabellenkopf kopf;
    // Set (the German reason, "Die erste Tabelle der Excel-Datei 'x.xls' ist leer.") when the sheet read again
    // holds no table; kopf then has no row and no columns.
    QString kopfFehler;
};
// The sheet read; nullptr when none is.
const Gelesen* Gelesenes();

// The first column of the row with a value; -1 when it has none (only empty texts and blanks).
int ersteSpalteMitWert(const plat::XlsRow& row);
// The index in rows of the sheet row zeile (from 1); rows.size() when it holds no cell.
size_t zeilenIndex(const std::vector<plat::XlsRow>& rows, int zeile);

}  // namespace mdlExcelImport::intern
