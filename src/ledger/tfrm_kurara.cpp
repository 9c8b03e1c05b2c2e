/*
 * Lets the user pick a row of the rate list and turns it into the single rate a document line
 * needs. The constructor adds the kind box to the picker's search bar, and openFirstList() narrows
 * the opening list to one day. pickRate() waits for the choice, then reads the column that belongs
 * to the kind. pickDocumentRate() wraps all this into one call.
 */
#include "tfrm_kurara.h"

#include "database.h"
#include "dateinput.h"
#include "ledgerpickers.h"
#include "messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace nor::ledger {

namespace {

const QString kAlis = QStringLiteral("Alış");
const QString kSatis = QStringLiteral("Satış");

}  // namespace

Tfrm_kurara::Tfrm_kurara(shell::Session& session, Messages& messages, RatePickRequest request, QWidget* parent)
    : shell::PickerWindow(session, messages, ratePickerDefinition(), parent), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Tfrm_kurara"));
    cmb_kurturu = new QComboBox(this);
    cmb_kurturu->setObjectName(QStringLiteral("cmb_kurturu"));
    // The order matters: kurturu() reads index 1 as "Satış" and any other index as "Alış", and the
    // next line presets the box by the same numbers.
    cmb_kurturu->addItems({kAlis, kSatis});
    cmb_kurturu->setCurrentIndex(m_request.kind == RateKind::Satis ? 1 : 0);
    cmb_kurturu->setToolTip(QStringLiteral("Satırın alacağı kur"));
    searchBar()->addWidget(new QLabel(QStringLiteral("Kur Türü"), this));
    searchBar()->addWidget(cmb_kurturu);
}

RateKind Tfrm_kurara::kurturu() const
{
    return cmb_kurturu->currentIndex() == 1 ? RateKind::Satis : RateKind::Alis;
}

// Earlier limits are cleared first so that opening the list again does not pile them up. With an
// unreadable date no limit is set at all.
void Tfrm_kurara::openFirstList()
{
    query().clearLimits();
    const shell::DateInput typed = shell::DateInput::parse(m_request.tarih);
    if (typed.kind == shell::DateInput::Kind::Date) {
        Database& db = m_session.db;
        // A day without rates (a holiday) takes the last rates known before it.
        const std::optional<QDate> day = RateTable(db, db.defaultTransaction()).rateDayFor(typed.date);
        // Without any earlier rates the typed day itself is used, and the list may come up empty.
        const QDate shown = day.value_or(typed.date);
        // The two limits form a half-open day: for the 10th they are from the 10th 00:00 up to,
        // but not including, the 11th 00:00, so a row with any time of day is still found.
        query().limit(shell::PickerScope::FirstListAndSort, QStringLiteral("TARIH"), QStringLiteral(">="),
                      QDateTime(shown, QTime(0, 0)));
        query().limit(shell::PickerScope::FirstListAndSort, QStringLiteral("TARIH"), QStringLiteral("<"),
                      QDateTime(shown.addDays(1), QTime(0, 0)));
    }
    query().openFirstList();
}

// An empty result means either that nothing was chosen or that the row lacks the rate, and only
// the second case warns. The kind is read after pick() returns, because the user can change the
// box while the list is open. Take a row with SATISTUTARI 34.5 and no ALISTUTARI: "Satış" gives
// 34.5, "Alış" gives the warning and nothing else.
std::optional<RatePick> Tfrm_kurara::pickRate()
{
    const std::optional<shell::PickedRow> row = pick();
    if (!row) return std::nullopt;
    RatePick p;
    p.kayitNo = row->integer(QStringLiteral("KAYIT_NO"));
    p.kind = kurturu();
    const QString field = p.kind == RateKind::Satis ? QStringLiteral("SATISTUTARI") : QStringLiteral("ALISTUTARI");
    p.rate = row->number(field);
    // A row without that rate would turn the line's amounts into nothing.
    if (row->value(field).isNull() || p.rate <= 0.0) {
        m_messages.warning(QStringLiteral("Seçilen Satırda %1 Kuru Yok.").arg(cmb_kurturu->currentText()));
        return std::nullopt;
    }
    return p;
}

// The picker lives only for this call; the result is a plain copy that does not depend on it.
std::optional<RatePick> pickDocumentRate(shell::Session& session, Messages& messages, QWidget* parent,
                                         const RatePickRequest& request)
{
    Tfrm_kurara picker(session, messages, request, parent);
    return picker.pickRate();
}

}  // namespace nor::ledger
