#pragma once

#include "accounttransfer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// A filter of a "Diğer" sub-page: a box whose text, when not empty, must
/// equal a column of the copied rows.
struct RowCopyFilter {
    QString control;              ///< the box's name
    QString caption;              ///< its label
    QString column;               ///< the compared column
    QStringList items;            ///< the box's list; empty: a free text
    bool distinctValues = false;  ///< double-click offers the column's values
};

/// One table the "Diğer" page copies whole rows of: the sub-page, the table,
/// its key and generator, the delete option's caption, the filters and the
/// names of the page's controls.
struct RowCopyMember {
    QString page;
    QString table;
    QString key;
    QString generator;
    QString copyCaption;    ///< "Bankaları Transfer ET", …
    QString deleteCaption;  ///< "Hedef Şirketteki Tüm Kayıtları Sil" or "Önceki Kayıtları Sil"
    QList<RowCopyFilter> filters;
    /// source, source button, target, target button, preview button, copy button, delete option
    QStringList controls;
};

/// @brief "Devir İşlemleri", page "Diğer": copies every row of one table
/// that a source company holds (under the sub-page's filters) into a target
/// company. A copied row keeps every column but its key, which comes from the
/// table's generator, and its company, which becomes the target; links to
/// other records are copied as they stand. With the delete option the
/// target's rows of the table go first. The run is one unit of work.
class RowCopyTransfer {
public:
    static const QString kQuestion;  ///< "Kayıtları Transfer Etmek İstiyormusunuz ? "
    static const QString kNothing;   ///< "Transfer Edilecek Kayıt Yok "

    /// The ten tables, in the order of the page's tabs.
    [[nodiscard]] static const QList<RowCopyMember>& members();

    /// The preview of a member: the source's rows under the filters given by
    /// control name (an empty text adds no condition); every value bound.
    [[nodiscard]] static QString previewSql(const RowCopyMember& member, const QHash<QString, QString>& filters);
    [[nodiscard]] static QVariantHash previewParams(const RowCopyMember& member, const QString& source,
                                                    const QHash<QString, QString>& filters);

    RowCopyTransfer(Database& db, Transaction& tr);

    /// Copies what the preview selects; checks first, in the window's order
    /// (`previewRows` is what the user's preview holds).
    TransferOutcome run(const RowCopyMember& member, const QString& source, const QHash<QString, QString>& filters,
                        int previewRows, const QString& target, bool replaceTarget);

private:
    [[nodiscard]] QStringList copiedColumns(const RowCopyMember& member);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
