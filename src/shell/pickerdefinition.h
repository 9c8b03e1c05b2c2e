#pragma once

#include "moneycolumns.h"
#include "rights.h"
#include "sqltext.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace nor::shell {

/// A column of a picker's grid.
struct PickerColumn {
    QString field;    ///< upper-case column name
    QString caption;  ///< grid heading
    QString format;   ///< display pattern ("#,###.00"); empty: the value as it is
};

/// How a typed text is compared with the search column.
enum class PickerFolding {
    /// The column as stored begins with the text as typed.
    AsTyped,
    /// The column as stored begins with the text upper-cased by the database.
    UpperText,
    /// Up to three attempts, each only when the one before found nothing:
    /// the column as stored against the text in the letter case of the
    /// keyboard (Caps Lock); both sides folded ("i", "ı", "I" and "İ" as one
    /// letter); both folded with the text anywhere in the value.
    CaseAttempts,
};

/// Which lists a caller's condition limits.
enum class PickerScope {
    FirstList,         ///< only the list the picker opens with; a typed search or a sort drops it
    FirstListAndSort,  ///< the first list and the header sorts; a typed search drops it
    EveryList,         ///< every list
};

/// @brief What a picker is: the one table it lists, the key it hands back,
/// its grid, its search and sort columns, its letter-case rule and the
/// rights it honours. PickerQuery builds every statement from it (values
/// bound, column names only from these lists) and PickerWindow shows it.
struct PickerDefinition {
    QString title;           ///< window caption
    QString table;           ///< the table listed, every column selected
    QString keyField;        ///< the column kayitsec hands back
    bool numericKey = true;  ///< the key is a whole number (given back without decimals)
    /// Company column: every list holds the current company's rows only.
    /// Empty for tables whose rows belong to no company.
    QString companyField = QStringLiteral("SIRKETKODU");

    /// Grid columns in their order; every other column stays hidden.
    QList<PickerColumn> columns;
    /// The current row's fields in a panel beside the grid, in their order
    /// (caption and display pattern as a grid column's); empty: no panel.
    QList<PickerColumn> detailColumns;
    /// The search-column box's items, as shown; empty: no box (searches run on searchColumn).
    QStringList searchColumns;
    /// The box's first choice.
    QString searchColumn;
    /// Further columns a typed search accepts (a header click makes its
    /// column the search column).
    QStringList moreSearchable;
    /// Every column of the table may be searched (the box is then only a shortlist).
    bool anyColumnSearchable = false;
    /// Further columns a header click sorts by, beyond the grid columns.
    QStringList moreSortable;
    /// Any column of the table may be sorted by.
    bool anyColumnSortable = false;

    /// Order of the first list and of a first search attempt ("KAYITNO desc"); empty: none.
    QString order;
    /// Order of the later attempts of CaseAttempts; empty: `order`.
    QString fallbackOrder;
    /// Typed searches are ordered by their search column instead.
    bool searchOrderedByColumn = false;
    PickerFolding folding = PickerFolding::AsTyped;
    /// Columns with an expression index over the company and the folded
    /// column (`company || '|' || replace(upper(column), 'İ', 'I')`): their
    /// folded begins-with search reads the index.
    QStringList foldedIndexColumns;
    /// Of those, the columns with a second expression index that keeps only
    /// the values not stored in capitals (`iif(column = upper(column), null,
    /// company || '|' || replace(upper(column), 'İ', 'I'))`): when it holds
    /// no value the typed text could find, the folded search is the indexed
    /// begins-with on the column itself.
    QStringList mixedCaseIndexColumns;

    /// "İçindeki Kelimeyi Ara": the text anywhere in the value.
    bool containsOption = true;
    /// The first-50 box limits typed searches to 50 rows.
    bool firstFiftyOption = false;
    QString firstFiftyCaption = QStringLiteral("İlk 50 Stok Kartını Getir.");
    bool firstFiftyDefault = true;

    /// Module whose rights row the picker reads when shown; empty: none.
    QString rightsModule;
    /// `KENDIKAYDINIGOR` "E" of that row limits every list to the user's own rows.
    bool ownRecords = false;
    QString ownerField = QStringLiteral("KULLANICI");
    /// Columns shown, searched and sorted only with `columnsRight` of that row
    /// (callers still read them from the chosen row).
    QStringList rightColumns;
    Right columnsRight = Right::OZELYETKI1;

    /// Sums the footer shows with the row count, over the list's whole
    /// result; empty: no footer.
    QStringList totalFields;
    /// How those sums add up: per currency, cancelled documents left out
    /// (MoneyColumns); empty: as they stand.
    MoneyColumns money;
    /// Grid layout file in the program folder ("…TABLOAYAR.ini"); empty: none.
    QString layoutFile;
    /// Shown when the search column is not one of the picker's; empty: the
    /// search is passed over silently.
    QString unknownColumnMessage;
    /// The search box writes letters in capitals as they are typed.
    bool upperCaseTyping = false;
    QSize size{900, 560};
    QString acceptCaption = QStringLiteral("Evet");
    QString cancelCaption = QStringLiteral("Hayır");

    /// The grid column of a field; nullptr when the grid does not show it.
    [[nodiscard]] const PickerColumn* column(const QString& field) const;
    /// The grid's fields in order.
    [[nodiscard]] QStringList gridFields() const;
};

/// One typed search of a picker's search bar.
struct PickerSearch {
    QString text;                                 ///< `edt_ara`
    QString column;                               ///< the search-column box, any case
    bool contains = false;                        ///< "İçindeki Kelimeyi Ara"
    bool firstFifty = false;                      ///< the first-50 box
    LetterCase firstAttempt = LetterCase::Lower;  ///< from the Caps Lock state (CaseAttempts)
    /// Further conditions of this search (the attribute filters of a picker's own edits).
    SqlConditions filters;
};

/// The footer of a picker's list: how many rows and the sums of its total fields.
struct PickerTotals {
    qint64 count = 0;
    QHash<QString, double> sums;  ///< the sums of a list without money columns
    /// The sums by the definition's money columns, per currency.
    QHash<QString, CurrencyAmounts> amounts;
};

}  // namespace nor::shell
