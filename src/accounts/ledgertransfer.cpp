/*
 * Books a transfer between two accounts as two mirrored ledger rows. The target row is filled from
 * the input; the source row starts as its copy and then gets its own account, kind, sides and
 * special codes. Both rows are valued before the first insert, and both balances are summed after
 * the second. Everything runs on the session's default transaction and counts only once the unit
 * of work commits, so a refusal returns before anything is inserted.
 */
#include "ledgertransfer.h"

#include "currencyequivalents.h"
#include "database.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::accounts {

const QString LedgerTransfer::kNoMovements =
    QStringLiteral("Hiç Carı Hareket Olmayan Firmadan Virman Yapamassınız. Öncelikle Bir Cari Harket Oluşturun ");
const QString LedgerTransfer::kTargetEmpty = QStringLiteral("Virman Yapılacak Firmanın Cari Kodu Boş Olamaz");
const QString LedgerTransfer::kDone = QStringLiteral("Virman İşlemi Başarıyla Tamamlandı");
const QString LedgerTransfer::kPickerCaption = QStringLiteral("VİRMAN YAPILACAK CARI ARAMA");

LedgerTransfer::LedgerTransfer(shell::Session& session, QDate today) : m_session(session), m_today(today) {}

TransferOutcome LedgerTransfer::run(const TransferInput& input)
{
    const QString company = m_session.ctx.aktifsirketkodu;
    // Transfer rows carry the kind code only: removing one leaves the other.
    const DocumentLink link{company, documentKindCode(DocumentKind::Transfer), std::nullopt, {}};
    const QString virman = movementKindText(MovementKind::Virman);

    PostingRow target;
    target.carikod = input.targetCode;
    target.cariunvan = input.targetTitle;
    target.evrakno = input.evrakno;
    target.islemtarihi = input.islemtarihi;
    target.vadetarihi = input.vadetarihi;
    const QString kind = input.islemturu.trimmed();
    target.islemturu = kind == movementKindText(MovementKind::Devir) || kind == movementKindText(MovementKind::CHareket)
                           ? kind
                           : virman;
    target.aciklama = input.aciklama;
    target.borc = input.borc;
    target.alacak = input.alacak;
    target.parabirimi = input.parabirimi;
    target.ozelkod1 = input.sourceCode;

    // The copy carries over number, dates, description and currency, so shared fields must be set
    // on the target above this line.
    PostingRow source = target;
    source.carikod = input.sourceCode;
    source.cariunvan = input.sourceTitle;
    source.islemturu = virman;
    // The sides cross over: 500 in the panel's debit gives the target a debit of 500 and the
    // source a credit of 500.
    source.borc = input.alacak;
    source.alacak = input.borc;
    source.ozelkod1 = input.targetCode;
    source.ozelkod2 = input.ozelkod2;

    Transaction& tr = m_session.db.defaultTransaction();
    UnitOfWork unit(tr);
    LedgerPosting posting(m_session.db, tr, PostingContext{m_session.ctx.kullanici, m_today});
    TransferOutcome outcome;
    // Both rows at the day's rates; a foreign day without its rate writes neither.
    for (PostingRow* row : {&target, &source}) {
        outcome.refusal = valueAtDayRate(m_session.db, tr, *row);
        if (!outcome.refusal.isEmpty()) return outcome;
    }
    outcome.targetKey = posting.insertRow(link, target);
    outcome.sourceKey = posting.insertRow(link, source);
    // The sums run after both inserts and in the same transaction, so they already include the new
    // rows.
    AccountBalance balance(m_session.db, tr);
    BalanceRequest targetCard(AccountRef{company, input.targetCode});
    targetCard.defaultCurrency = input.parabirimi;
    BalanceRequest sourceCard(AccountRef{company, input.sourceCode});
    sourceCard.defaultCurrency = input.parabirimi;
    outcome.target = balance.bakiye_hesabi(targetCard);
    outcome.source = balance.bakiye_hesabi(sourceCard);
    unit.commit();
    return outcome;
}

}  // namespace nor::accounts
