/*
 * Decides whether a delivery note may be saved, changed or cancelled, and words the refusal. The
 * save check gathers its problems in one list, so the user sees them together, and ends with the
 * balance rule, which reads the account's balance and its last invoice. The change and cancel
 * checks are static and work on the header, the rights and the settings they are given; there the
 * first rule that applies decides, so the order of the tests settles which text appears. Nothing
 * here writes to the database.
 */
#include "deliverynotechecks.h"

#include "amountformat.h"
#include "database.h"
#include "displayformat.h"
#include "notedues.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::orders {

const QString DeliveryNoteChecks::kRowLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme İrsaliye Modülünde Tam Yetki Sahibi Yetkilidir.");
const QString DeliveryNoteChecks::kSaveFirst = QStringLiteral("Önce İrsaliyeyi Kaydetmelisiniz ! ");
const QString DeliveryNoteChecks::kOtherSourceChange = QStringLiteral(
    "Bu Ekranda Yanlızca İrsaliye (IRSLY) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik İçin Dosyanının "
    "İşlendiği Kaynak Ekrana Gitmelisiniz ");
const QString DeliveryNoteChecks::kCancelledChange = QStringLiteral("İrsaliye İPTAL edilmiş. Değişiklik Yapamassınız ");
const QString DeliveryNoteChecks::kChangeExpired = QStringLiteral("Değişiklik Yapmanız İçin Tanınan Süre Dolmuştur.");
const QString DeliveryNoteChecks::kOtherSourceCancel = QStringLiteral(
    "Bu Ekranda Yanlızca İrsaliye (IRSLY) Kaynaklı Kayıtları İptal Edebilirsiniz. İptal İçin Dosyanının İşlendiği "
    "Kaynak Ekrana Gitmelisiniz ");
const QString DeliveryNoteChecks::kAlreadyCancelled =
    QStringLiteral("Bu İrsaliye Zaten İPTAL Edilmiş. Yeniden İptal Edemessiniz ");

namespace {

// Gives the text as sqlValue would hand it to a query, so the emptiness tests below judge the
// value that is bound and not the raw input.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

}  // namespace

DeliveryNoteChecks::DeliveryNoteChecks(Database& db, Transaction& tr, DocumentContext context,
                                       DeliveryNoteSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

QList<NoteProblem> DeliveryNoteChecks::saveProblems(const DeliveryNote& note)
{
    const DeliveryNoteHeader& h = note.header;
    QList<NoteProblem> out;
    const std::optional<QString> type = canonicalNoteType(h.IRSALIYETURU);
    // An empty type and an unknown one get different texts, so emptiness is tested first;
    // otherwise an empty box would be reported as a wrong type.
    if (stored(h.IRSALIYETURU).isEmpty())
        out << NoteProblem{notetext::kTypeRequired, QStringLiteral("IRSALIYETURU")};
    else if (!type)
        out << NoteProblem{notetext::kWrongType, QStringLiteral("IRSALIYETURU")};
    if (h.ACIKKAPALI != notepayment::kAcik && h.ACIKKAPALI != notepayment::kKapali)
        out << NoteProblem{notetext::kWrongPayment, QStringLiteral("ACIKKAPALI")};
    if (note.lines.isEmpty()) out << NoteProblem{notetext::kNoLines, {}};
    if (!h.IRSALIYETARIHI.isValid()) out << NoteProblem{notetext::kDateRequired, QStringLiteral("IRSALIYETARIHI")};
    const QString number = stored(h.IRSALIYEO);
    if (number.isEmpty()) out << NoteProblem{notetext::kNumberRequired, QStringLiteral("IRSALIYEO")};
    if (stored(h.CARIKOD).isEmpty()) out << NoteProblem{notetext::kAccountRequired, QStringLiteral("CARIKOD")};

    const bool isNew = h.IRSALIYEDURUMU == notestatus::kYeni;
    if (m_settings.ayniNoKullanma() && !number.isEmpty()) {
        // A new note meets the sales notes, a saved one every note; the note
        // itself counts when it is one of those, so a second holder refuses.
        QString sql =
            QStringLiteral("select count(*) from irsaliye where sirketkodu = :s and irsaliyeo = :no and kayitno <> :k");
        // The note's own key is excluded in the query, so a saved note does not find itself; its
        // own share is added back below as `itself`.
        QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                            {QStringLiteral("no"), number},
                            {QStringLiteral("k"), h.KAYITNO}};
        if (isNew) {
            sql += QStringLiteral(" and irsaliyeturu = :t");
            params.insert(QStringLiteral("t"), notetype::kSatis);
        }
        const qint64 others = Query::scalar(m_db, m_tr, sql, params).toLongLong();
        // One existing holder gives 1 + 1 = 2 for a saved note or a new sales note, which refuses.
        // A new note of another type is not among the sales notes counted, so it adds 0 and one
        // holder gives 1, which passes.
        const qint64 itself = !isNew || type == notetype::kSatis ? 1 : 0;
        if (others + itself > 1) out << NoteProblem{notetext::kNumberUsed, QStringLiteral("IRSALIYEO")};
    }
    // An empty account has already been reported above, and the balance rule needs an account to
    // look up.
    if (isNew && !stored(h.CARIKOD).isEmpty())
        if (const std::optional<QString> refused = balanceRule(h)) out << NoteProblem{*refused, {}};
    return out;
}

// Runs from the cheapest test to the dearest: the setting, then the balance, then the last invoice
// date. Each step that finds nothing to object to ends the rule without a refusal.
std::optional<QString> DeliveryNoteChecks::balanceRule(const DeliveryNoteHeader& h)
{
    if (!m_settings.bakiyeKurali()) return std::nullopt;
    const NoteBalance balance = noteBalance(m_db, m_tr, m_context.sirketkodu, h.CARIKOD);
    // A zero or negative balance passes; written as a negation, the test also lets a balance that
    // is not a number through.
    if (!(balance.bakiye() > 0.0)) return std::nullopt;
    const QVariant last = Query::scalar(
        m_db, m_tr, QStringLiteral("select max(faturatarihi) from fatura where sirketkodu = :s and carikod = :c"),
        {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
         {QStringLiteral("c"), shell::sqlValue(h.CARIKOD)}});
    // Without an invoice there is no date the balance stems from: the rule has nothing to apply.
    if (last.isNull()) return std::nullopt;
    const QDate d = last.toDateTime().date();
    // Within the days after the last invoice the balance is let through.
    if (m_context.today <= d.addDays(m_settings.sonFaturadanSonrakiGun())) return std::nullopt;
    return QStringLiteral("En Son ") + displayformat::formatDate(d) +
           QStringLiteral(" Tarihinde Kesilen Faturadan Dolayı Bakiye (") +
           displayformat::formatAmount(balance.bakiye()) + QStringLiteral(" ) Göründüğünden Çıkış İşlemi Yapamazsınız");
}

// The lock comes first, so a user without full rights gets the lock text even when the right to
// change is missing too. Full rights lift the lock alone; the tests after it still apply to such a
// user.
std::optional<QString> DeliveryNoteChecks::changeRefusal(const DeliveryNoteHeader& h, const shell::Rights& rights,
                                                         const DeliveryNoteSettings& settings, const QDate& today)
{
    if (h.KILIT == QLatin1String("E") && !rights.has(shell::Right::TAMYETKI)) return kRowLocked;
    if (!rights.has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    if (h.IRSALIYEDURUMU == notestatus::kYeni) return kSaveFirst;
    if (h.EVRAKCINSI != kNoteKind) return kOtherSourceChange;
    if (h.IRSALIYEDURUMU == notestatus::kIptal) return kCancelledChange;
    // With a limit of 3 days, a note dated the 10th may be changed through the 13th (3 > 3 is
    // false) and is refused from the 14th. A note without a valid date has no time limit.
    if (h.DEGISTIRMETARIHI.isValid() && h.DEGISTIRMETARIHI.date().daysTo(today) > settings.degistirmeGunu())
        return kChangeExpired;
    return std::nullopt;
}

std::pair<DeliveryNoteChecks::Cancel, QString> DeliveryNoteChecks::cancelDecision(const DeliveryNoteHeader& h,
                                                                                  const shell::Rights& rights,
                                                                                  bool fromButton)
{
    const bool isNew = h.IRSALIYEDURUMU == notestatus::kYeni;
    // Without the delete right the button is refused for new and saved notes alike, the menu item
    // for saved ones.
    if (!rights.has(shell::Right::SILME) && (fromButton || !isNew))
        return {Cancel::Refused, shell::refusal::kNotAuthorised};
    if (h.EVRAKCINSI != kNoteKind) return {Cancel::Refused, kOtherSourceCancel};
    if (h.IRSALIYEDURUMU == notestatus::kIptal) return {Cancel::Refused, kAlreadyCancelled};
    // New notes were told apart before, so what arrives here is a saved, uncancelled note. It
    // yields no text, and the caller has nothing to show.
    if (!isNew) return {Cancel::Nothing, {}};
    return {Cancel::Abandon, {}};
}

}  // namespace nor::orders
