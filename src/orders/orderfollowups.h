#pragma once

#include "documentheader.h"
#include "logincontext.h"
#include "requests/messagingrequests.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The fields of the order's account card the mail and the task take.
struct OrderAccountCard {
    QString CARIKOD;
    QString FIRMA_ADI;
    QString E_MAIL;
    QString YETKILI1;
    QString IL;
    QString ILCE;
    QString TEL1;
    QString CEP_TEL;
    QString ADRES;
};

/// One header box's pick list: the file of the program folder that replaces
/// the box's items, and the items it offers without the file.
struct OrderPickList {
    QString file;
    QStringList builtIn;
};

/// @brief The order window's smaller commands around the order: the mail of
/// the order, the quick task, the work-programme warning, the monitoring
/// note after a save and the pick lists of the header boxes.
class OrderFollowUps {
public:
    OrderFollowUps(Database& db, Transaction& tr, const shell::LoginContext& login);

    /// The order's account card in the company (the first by `FIRMA_KODU`); none without one.
    [[nodiscard]] std::optional<OrderAccountCard> accountCard(const QString& carikod) const;

    /// "Sipariş Bilgilerini Mail Olarak Gönder": the order's lines and totals
    /// as text, values as the window shows them (prices in `priceFormat`).
    [[nodiscard]] static QStringList mailMemo(const Order& order, const QString& priceFormat);
    /// The e-mail dialog's inputs: the account's address (when it has one),
    /// the subject "Siparis Bilgisi" and the body (greeting, contact, memo,
    /// the company's name and address).
    [[nodiscard]] shell::EmailWindowRequest mail(const Order& order, const QString& priceFormat) const;

    /// "Görev Ata": the quick task of the order, with its account card's
    /// contact data; the document word "SİPARİŞ" and the order's key.
    [[nodiscard]] shell::TaskWindowRequest task(const OrderHeader& header) const;

    /// The pending work-programme jobs for the user's title addressed to the
    /// module ("SIPARIS": the order window, "IRSALIYE": the delivery-note
    /// window), one message each, oldest first; none without a title.
    [[nodiscard]] QStringList workProgrammeWarnings(const QDate& today,
                                                    const QString& module = QStringLiteral("SIPARIS")) const;

    /// The monitoring note of a saved order, when the main menu's online
    /// monitor is on; committed. Whether a note was written.
    bool monitoringNote(const OrderHeader& header, const QDateTime& when = QDateTime::currentDateTime());
    /// The note's text: the account's title, " Firmasının ", the order type and " Kaydedildi.".
    [[nodiscard]] static QString monitoringText(const OrderHeader& header);

    /// The header boxes' pick lists in the order the window lists them.
    [[nodiscard]] static const QList<OrderPickList>& pickLists();
    /// The items of a box: the lines of its file in the program folder when
    /// the file exists (empty lines dropped), otherwise the built-in list.
    [[nodiscard]] static QStringList pickListItems(const QString& programFolder, const OrderPickList& list);

    static const QString kMailSubject;   ///< "Siparis Bilgisi"
    static const QString kDocumentWord;  ///< "SİPARİŞ"

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
};

}  // namespace nor::orders
