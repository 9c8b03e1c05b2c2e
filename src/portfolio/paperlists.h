#pragma once

#include "paper.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor::portfolio {

/// The filtered lists of the cheque and note windows' menu "Listeler".
enum class PaperList {
    AccountPortfolio,  ///< "Bu Cariye Ait Portföydeki Tüm Çekler" / "… Senetleri Getir"
    Account,           ///< "Bu Cariye Ait Tüm Çekler" / "… Senetleri Getir"
    AccountOverdue,    ///< notes: "Bu Cariye Ait Vadesi Geçmiş Senetleri Getir"
    OverdueCustomer,   ///< "Vadesi Geçmiş Tüm Müşteri Çekleri" / "… Senetleri"
    OverdueCompany,    ///< "Vadesi Geçmiş Tüm Firma Çekleri" / "Vadesi Geçmiş Firma Senetleri"
    Due,               ///< notes: "Vadesi Gelmiş Senetler", the newest due date first
};

/// Who lists: the company, the user when only own rows are shown, today.
struct PaperListScope {
    QString company;
    QString ownUser;  ///< `KENDIKAYDINIGOR`: only this user's rows; empty for all
    QDate today;
};

/// @brief The list statements of the portfolio windows: an account's
/// portfolio, overdue papers, the quick view by category and the selected
/// papers. Every value is bound; columns come from fixed lists.
class PaperLists {
public:
    struct Command {
        QString caption;
        QString name;  ///< the menu item's object name
        PaperList list;
    };
    /// The window's list commands, in menu order.
    [[nodiscard]] static QList<Command> commands(PaperType type);
    /// A list command's statement; `account` is the entry account of the paper shown.
    [[nodiscard]] static columns::ListStatement list(PaperType type, PaperList list, const PaperListScope& scope,
                                                     const QString& account);

    /// The categories of the quick view ("ÇEKLERE HIZLI BAKIŞ"), in their order.
    [[nodiscard]] static QStringList quickCategories(PaperType type);
    /// The columns the quick view may sort by.
    [[nodiscard]] static QStringList indexColumns(PaperType type);
    /// The quick view of a category (its position in quickCategories()); an
    /// empty currency adds no condition; an unknown sort column sorts by the
    /// due date, newest first.
    [[nodiscard]] static columns::ListStatement quick(PaperType type, int category, const PaperListScope& scope,
                                                      const QString& account, const QString& currency,
                                                      const QString& orderColumn);
    /// The columns the quick search may look in; the entry account's title first.
    [[nodiscard]] static QStringList searchColumns(PaperType type);
    /// The quick search box: the company's papers whose `column` (one of
    /// searchColumns(), else the entry title) begins with the text in capitals,
    /// newest first; every paper of the company for an empty text.
    [[nodiscard]] static columns::ListStatement quickSearch(PaperType type, const PaperListScope& scope,
                                                            const QString& column, const QString& text);
    /// "Secilenleri Getir": the selected papers by their due date.
    [[nodiscard]] static columns::ListStatement selected(PaperType type, const QList<qint64>& keys,
                                                         const PaperListScope& scope);
};

}  // namespace nor::portfolio
