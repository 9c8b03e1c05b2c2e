/*
 * Posts the drawing fee of a contract as a credit on the account of the firm that drew the
 * project. post() first checks the contract's fields, then finds the firm's card in FIRMALAR, and
 * only then opens a unit of work in which the ledger row is replaced and the balances are brought
 * up to date. The contract is only read, never written, and its key ties the posting to it.
 */
#include "projectfeeposting.h"

#include "accountbalance.h"
#include "database.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

using columns::RecordValues;
using shell::RecordOutcome;

// The kind under which the fee is filed, together with company and contract key. Posting again
// finds the earlier row through it, so changing the value would leave existing rows beside the new
// one.
const QString ProjectFeePosting::kDocumentKind = QStringLiteral("PRJ");
const QString ProjectFeePosting::kNoNumber = QStringLiteral("Proje No Boş Olamaz.");
const QString ProjectFeePosting::kNoDate = QStringLiteral("Proje Cizim Tarihi Boş Olamaz.");
const QString ProjectFeePosting::kNoFirm = QStringLiteral("Proje Cizen Firma Boş Olamaz.");
const QString ProjectFeePosting::kNoFee = QStringLiteral("Proje Tutarı Boş Olamaz.");
const QString ProjectFeePosting::kFirmUnknown =
    QStringLiteral("Proje Cizen Firma Caride Bulunamadı.Proje Acıklamasının Yanındaki Aramdan Firmayı Bulunuz.");
const QString ProjectFeePosting::kFirmHint = QStringLiteral("Firma Adı En Fazla 20 Karekter Olmalı.");
const QString ProjectFeePosting::kPickCaption = QStringLiteral("PROJEYİ CİZEN FİRMA ARAMA");

ProjectFeePosting::ProjectFeePosting(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// The checks run in a fixed order and stop at the first failure, naming the field to correct.
// Nothing is written until all have passed and the firm is found. The given day goes to the
// ledger, while the row itself is dated by the drawing date.
RecordOutcome ProjectFeePosting::post(const RecordValues& contract, const QString& firmCode, const QDate& today)
{
    const QString number = contract.text(QStringLiteral("PROJENO")).trimmed();
    if (number.isEmpty()) return RecordOutcome::refused(kNoNumber, QStringLiteral("PROJENO"));
    const QVariant drawn = contract.values.value(QStringLiteral("PRJCIZTARIHI"));
    // The page may supply a date or a date with time; both come down to the day, and a missing
    // value gives an invalid date, which is refused.
    const QDate day = drawn.typeId() == QMetaType::QDate ? drawn.toDate() : drawn.toDateTime().date();
    if (!day.isValid()) return RecordOutcome::refused(kNoDate, QStringLiteral("PRJCIZTARIHI"));
    if (contract.text(QStringLiteral("PROJEACIKLAMA")).trimmed().isEmpty())
        return RecordOutcome::refused(kNoFirm, QStringLiteral("PROJEACIKLAMA"));
    const QVariant fee = contract.values.value(QStringLiteral("POLICETUTARI"));
    // Only an absent fee is refused here.
    if (fee.isNull()) return RecordOutcome::refused(kNoFee, QStringLiteral("POLICETUTARI"));

    // The firm is the one whose account title the firm box holds (the first card of that title in the company).
    // A firm picked stays the firm while the box still holds its title as the pick put it there (cut to the
    // box's 20 characters, so a firm with a longer title is found too); a title typed over it names the firm.
    Transaction& tr = m_db.defaultTransaction();
    const QString boxTitle = contract.text(QStringLiteral("PROJEACIKLAMA")).trimmed();
    Query firm(m_db, tr);
    bool found = false;
    const QString code = firmCode.trimmed();
    if (!code.isEmpty()) {
        firm.prepare(QStringLiteral(
            "select first 1 CARIKOD, FIRMA_ADI, HESAPPARABIRIMI from FIRMALAR where CARIKOD = :code and SIRKETKODU = "
            ":company"));
        firm.bind(QStringLiteral("code"), code);
        firm.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        firm.execute();
        // The stored title is cut to 20 characters and trimmed before comparison because the box
        // text was trimmed too: if the 20th character is a space, both sides shrink to 19 and
        // still match. Any other text means the user typed over the pick.
        found = firm.next() && firm.value(1).toString().left(kFirmBoxLength).trimmed() == boxTitle;
        // The same query object is prepared again for the search by title, so its first result is
        // closed beforehand.
        if (!found) firm.close();
    }
    if (!found) {
        // Compares the whole stored title with the box text, so a title longer than the box cannot
        // be found this way, only through the picked code. When several cards share a title, the
        // lowest FIRMA_KODU wins, which keeps the choice stable.
        firm.prepare(QStringLiteral(
            "select first 1 CARIKOD, FIRMA_ADI, HESAPPARABIRIMI from FIRMALAR where FIRMA_ADI = :title and "
            "SIRKETKODU = :company order by FIRMA_KODU"));
        firm.bind(QStringLiteral("title"), boxTitle);
        firm.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        firm.execute();
        found = firm.next();
    }
    if (!found) return RecordOutcome::refused(kFirmUnknown, QStringLiteral("PROJEACIKLAMA"));
    accounts::PostingRow row;
    // Account, title and currency are read from the card found, not from the contract, and before
    // the query is closed. A blank currency falls back to TL.
    row.carikod = firm.value(0).toString().trimmed();
    row.cariunvan = firm.value(1).toString();
    const QString currency = firm.value(2).toString().trimmed();
    firm.close();
    row.parabirimi = currency.isEmpty() ? QStringLiteral("TL") : currency;
    row.evrakno = number;
    row.islemtarihi = QDateTime(day, QTime(0, 0));
    row.vadetarihi = row.islemtarihi;
    row.islemturu = QStringLiteral("C.Hareket");
    row.aciklama = contract.text(QStringLiteral("CARIUNVAN")) + QStringLiteral(" PROJE CİZİMİ");
    // Only the credit side is given an amount, since the firm is owed the fee. The dollar and euro
    // columns below are set to zero with their currency names.
    row.alacak = fee.toDouble();
    row.ekaciklama = QStringLiteral("TESISAT NO: ") + contract.text(QStringLiteral("TESISATNO"));
    row.dBorc = 0.0;
    row.dAlacak = 0.0;
    row.dParabirimi = QStringLiteral("USD");
    row.eBorc = 0.0;
    row.eAlacak = 0.0;
    row.eParabirimi = QStringLiteral("EURO");
    row.ozelkod1 = QStringLiteral("PROJE CİZİMİ");
    row.ozelkod2 = contract.text(QStringLiteral("SOZLESMENO"));
    row.satistemsilcisi = contract.text(QStringLiteral("YETKILI"));
    row.evrakdurumu = QStringLiteral("PROJE");

    try {
        UnitOfWork unit(tr);
        // The contract has one fee row: an earlier one goes, whatever number it carried.
        accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, today});
        const QList<accounts::AccountRef> touched =
            ledger.replaceDocument({m_ctx.aktifsirketkodu, kDocumentKind, contract.key, {}}, {row});
        // Balances are worked out inside the same unit of work, after the replacement, for the
        // accounts the ledger reports as touched.
        accounts::AccountBalance balance(m_db, tr);
        for (const accounts::AccountRef& a : touched) balance.bakiye_hesabi(accounts::BalanceRequest(a));
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    }
    // The message uses the full title from the account card, so the user sees which firm was
    // credited even when the box held a shortened title.
    return RecordOutcome::ok(
        QStringLiteral("Proje Tutarı ") + row.cariunvan + QStringLiteral(" Firmasının Carisine Alacak Olarak İşlendi."),
        contract.key);
}

}  // namespace nor::contracts
