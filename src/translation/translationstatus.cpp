/*
 * Changes a job record in memory for each status command, tells which rights a command needs,
 * copies a translator's card into a job and composes the customer's message; lockAll alone writes
 * to the database. The rights check stands apart from the change: apply looks at no rights, so
 * refusal has to be asked first. closesItself reads columns that apply fills, and turns false
 * again once the Closed action has written K to DURUM.
 */
#include "translationstatus.h"

#include "displayformat.h"
#include "query.h"
#include "translationjobs.h"
#include "translatorcards.h"
#include "unitofwork.h"

namespace nor::translation {

using columns::RecordValues;
using shell::Right;

const QString TranslationStatus::kNoRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)");
const QString TranslationStatus::kAllLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");

namespace {

// Trimming makes a padded value equal to the flag; a blank and a lower-case e both count as no.
bool yes(const RecordValues& job, const char* column)
{
    return job.text(QString::fromLatin1(column)).trimmed() == QLatin1String("E");
}

}  // namespace

std::optional<QString> TranslationStatus::refusal(Action action, const shell::Rights& rights)
{
    switch (action) {
        case Action::Completed:
            return std::nullopt;
        // Paid needs both rights: CARITUTARGOR is tested here, then the fall through adds the
        // EKISLEMYAP test of the other actions.
        case Action::Paid:
            if (!rights.has(Right::CARITUTARGOR)) return kNoRight;
            [[fallthrough]];
        case Action::LaidOut:
        case Action::Delivered:
        case Action::Closed:
            if (!rights.has(Right::EKISLEMYAP)) return kNoRight;
            return std::nullopt;
    }
    // No listed action gets here; a new one without a case of its own would, and would be allowed.
    return std::nullopt;
}

void TranslationStatus::apply(Action action, RecordValues& job, const QString& fullName, const QDateTime& now)
{
    switch (action) {
        case Action::Completed:
            // A later run keeps the first delivery; the save counts the days taken.
            if (job.isBlank(QStringLiteral("TESLIMTARIHI")))
                job.set(QStringLiteral("TESLIMTARIHI"), QDateTime(now.date(), QTime(0, 0)));
            // Date and time are filled independently: a job that has a date but no time keeps the
            // date and takes the present time.
            if (job.isBlank(QStringLiteral("TESLIMSAATI"))) job.set(QStringLiteral("TESLIMSAATI"), now);
            job.set(QStringLiteral("SONUC"), TranslationJobs::kDone);
            TranslationJobs::complete(job);
            return;
        case Action::LaidOut:
            job.set(QStringLiteral("MIZANPAJ"), QStringLiteral("E"));
            job.set(QStringLiteral("MIZANPAJIYAPAN"), fullName);
            return;
        case Action::Delivered:
            job.set(QStringLiteral("TESLIM"), QStringLiteral("E"));
            job.set(QStringLiteral("TESLIMEDEN"), fullName);
            return;
        case Action::Paid:
            job.set(QStringLiteral("MODEMESIYAPILDIMI"), QStringLiteral("E"));
            return;
        case Action::Closed:
            job.set(QStringLiteral("DURUM"), QStringLiteral("K"));
            return;
    }
}

bool TranslationStatus::closesItself(const RecordValues& job, const shell::Rights& rights)
{
    return rights.has(Right::EKISLEMYAP) && job.text(QStringLiteral("SONUC")).trimmed() == TranslationJobs::kDone &&
           yes(job, "TESLIM") && yes(job, "MIZANPAJ") && yes(job, "MODEMESIYAPILDIMI") &&
           job.text(QStringLiteral("DURUM")).trimmed() != QLatin1String("K");
}

void TranslationStatus::takeTranslator(RecordValues& job, const ChosenTranslator& chosen)
{
    const RecordValues& card = chosen.card;
    const auto text = [&](const char* column) { return card.text(QString::fromLatin1(column)).trimmed(); };
    job.set(QStringLiteral("CEVIRMENCARIUNVAN"), text("TERCUMENADI"));
    job.set(QStringLiteral("CEVIRMENCARIKOD"), text("CARIKOD"));
    job.set(QStringLiteral("CEVIRMENTEL"), text("TEL1") + QLatin1Char('-') + text("CEPTEL"));
    job.set(QStringLiteral("CEVIRMENEMAIL"), text("EMAIL"));
    // The fee belongs to this choice: never one marked for another translator.
    const double fee = chosen.markedFee.value_or(
        TranslatorCards::feeFor(card, job.text(QStringLiteral("CEVRILECEKDIL"))).value_or(0.0));
    // A marked fee of 0 still counts as marked. Without a mark or a matching language the job's
    // former price is replaced by 0.
    job.set(QStringLiteral("CEVIRMENBIRIMFIYAT"), fee);
    // The job holds one letter of the currency: TL on the card becomes T.
    job.set(QStringLiteral("TPARABIRIMI"), text("PARABIRIMI").left(1));
    // Only a waiting job moves on, so changing the translator of a finished one leaves its result
    // as it is.
    if (job.text(QStringLiteral("SONUC")).trimmed() == TranslationJobs::kWaiting)
        job.set(QStringLiteral("SONUC"), TranslationJobs::kWithTranslator);
}

qint64 TranslationStatus::lockAll(Database& db, Transaction& tr, const QString& company)
{
    UnitOfWork unit(tr);
    Query q(db, tr);
    // NULL needs its own test, because in SQL a comparison of NULL with 'E' is not true and such
    // jobs would stay unlocked.
    q.prepare(
        QStringLiteral("update TERCUME set KILIT = 'E' where SIRKETKODU = :company and (KILIT is null or KILIT "
                       "<> 'E')"));
    q.bind(QStringLiteral("company"), company);
    q.execute();
    const qint64 locked = q.rowsAffected();
    unit.commit();
    return locked;
}

QString TranslationStatus::doneMessage(const RecordValues& job, const QString& customerTitle)
{
    const auto text = [&](const char* column) { return job.text(QString::fromLatin1(column)).trimmed(); };
    // The date goes in as its raw value, not as text, so that formatValue can decide its form.
    return QStringLiteral("Sayin ") + customerTitle.trimmed() + QLatin1Char('\n') +
           displayformat::formatValue(job.values.value(QStringLiteral("KAYITTARIHI"))) + QStringLiteral(" Tarih ve ") +
           text("DOSYANO") + QStringLiteral(" nolu ") + text("ORJINALDIL") + QLatin1Char('-') + text("CEVRILECEKDIL") +
           QStringLiteral(" ceviri bitmis olup tutari ") +
           displayformat::formatNumber(job.number(QStringLiteral("MUSTERIGENELTOPLAM")), QStringLiteral("#,##0.00")) +
           QLatin1Char(' ') + text("MPARABIRIMI") + QStringLiteral(" dır.Bilginize.");
}

}  // namespace nor::translation
