#pragma once

#include "documentheader.h"
#include "documentline.h"
#include "requests/messagingrequests.h"
#include "requests/stockrequests.h"
#include "sitemovementposting.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The account card's contact data a note's mail and quick task take.
struct NoteContact {
    bool found = false;
    QString FIRMA_ADI, E_MAIL, YETKILI1, TEL1, CEP_TEL, IL, ILCE, ADRES;

    /// The card of the account in the company (the first by `FIRMA_KODU`); `found` false without one.
    [[nodiscard]] static NoteContact read(Database& db, Transaction& tr, const QString& company,
                                          const QString& carikod);
};

/// @brief The delivery note handed to the shared e-mail, quick task and site-posting dialogs.
class NoteMessages {
public:
    static const QString kSubject;         ///< "irsaliye Bilgisi"
    static const QString kTaskKind;        ///< "İRSALİYE"
    static const QString kTaskNeedsRight;  ///< the refusal without `EKVERIGIR`

    /// The mail: the card's address, the subject and the note's text with the lines, signed with the company.
    [[nodiscard]] static shell::EmailWindowRequest mail(const DeliveryNote& note, const NoteContact& card,
                                                        const QString& companyTitle, const QString& companyAddress);
    /// The quick task on the note for its account.
    [[nodiscard]] static shell::TaskWindowRequest task(const DeliveryNoteHeader& header, const NoteContact& card);

    static const QString kSiteNeedsInvoice;  ///< "Önce İrsaliyeyi Faturalaştırmanız Gerekmekte."
    /// "Projeye İşle": the site movement of an invoiced note. A purchase
    /// note or its return credits the site with the total, a sales return
    /// debits it, a sales note moves neither side.
    [[nodiscard]] static contracts::SiteMovementInputs siteInputs(const DeliveryNoteHeader& header);

    /// "Seri No": the serial-number dialog on one line of the note: leaving
    /// ("ÇIKIŞ") for sales notes and purchase returns, entering ("GİRİŞ")
    /// for the others; kind "İRSALİYE", the note's key; oldest first.
    [[nodiscard]] static stock::SerialWindowRequest serials(const DeliveryNoteHeader& header,
                                                            const DeliveryNoteLine& line, const QString& company);
};

}  // namespace nor::orders
