// The contract window's follow-up commands: the notes a contract is paid
// by, the customer's balance summed again, and the windows of its survey,
// schedule and site bookkeeping.

#include "contractnotes.h"
#include "dataset.h"
#include "messages.h"
#include "requests/portfoliorequests.h"
#include "tfrm_sozlesme.h"
#include "windowcommand.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

namespace nor::contracts {

using shell::Right;

void Tfrm_sozlesme::buildFollowUpCommands(QWidget* extra)
{
    auto* column = qobject_cast<QBoxLayout*>(extra->layout());
    const auto addButton = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, extra);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        column->insertWidget(column->count() - 1, b);  // above the stretch
        return b;
    };
    btn_senet = addButton("btn_senet", QStringLiteral("Senet"));
    Senet1 = Islemler1->addAction(QStringLiteral("Senetler"));
    Senet1->setObjectName(QStringLiteral("Senet1"));
    linkWindow(Senet1, portfolio::NoteWindowRequest::kWindowClass);
    linkWindow(btn_senet, portfolio::NoteWindowRequest::kWindowClass);
    connect(Senet1, &QAction::triggered, this, [this] { Senet1Click(); });
    connect(btn_senet, &QPushButton::clicked, this, [this] { Senet1Click(); });

    BakiyeGuncelleme1 = Islemler1->addAction(QStringLiteral("Bakiye Güncelleme"));
    BakiyeGuncelleme1->setObjectName(QStringLiteral("BakiyeGuncelleme1"));
    connect(BakiyeGuncelleme1, &QAction::triggered, this, [this] { BakiyeGuncelleme1Click(); });
}

bool Tfrm_sozlesme::Senet1Click()
{
    if (!hasRecord() || !isRecordLocked()) return false;
    portfolio::NoteWindowRequest notes;
    notes.carikod = m_row.text(QStringLiteral("CARIKOD")).trimmed();
    notes.cariunvan = m_row.text(QStringLiteral("CARIUNVAN"));
    notes.senetkayitno = m_row.key;
    notes.senetevrakturu = ContractNotes::kLinkKind;
    return openWindow(notes);
}

bool Tfrm_sozlesme::BakiyeGuncelleme1Click()
{
    if (!hasRecord() || !isRecordLocked()) return false;
    const qint64 current = m_row.key;
    QList<qint64> keys;
    for (int i = 0; i < dataset().rowCount(); ++i)
        keys << dataset().value(i, dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    bool done = false;
    runReportingErrors(messages(), [&] {
        book().refreshBalances(keys);
        done = true;
    });
    if (done) openList(current);
    return done;
}

void Tfrm_sozlesme::balanceOnRowChange()
{
    if (parameter(23) != QLatin1String("E") || !isRecordLocked() || !hasRecord() || m_row.key <= 0) return;
    std::optional<accounts::CardBalance> balance;
    runReportingErrors(messages(), [&] { balance = book().refreshBalance(m_row.key); });
    if (balance) showRefreshed(*balance);
}

void Tfrm_sozlesme::showRefreshed(const accounts::CardBalance& balance)
{
    showBalance(balance);
    m_row.set(QStringLiteral("BAKIYE"), balance.figures.bakiye());
    m_row.set(QStringLiteral("BAKIYEDURUMU"), accounts::balanceSideLetter(balance.figures.side()));
    const columns::RecordValues shown = m_row;
    fill(shown);
}

}  // namespace nor::contracts
