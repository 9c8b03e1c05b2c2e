// The invoice window's copies: the full copy, the header alone, the reverse
// invoice and the copy into another company; the lock of every invoice. Each handler checks the right
// and the lock, has the copy made as one unit of work and shows it.

#include "tfrm_fatura.h"

#include "connectionsettings.h"
#include "database.h"
#include "invoicecopies.h"
#include "invoicerepository.h"
#include "messages.h"
#include "secondconnection.h"
#include "unitofwork.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace nor::invoicing {

const QString Tfrm_fatura::kAllLocked = QStringLiteral("Tüm Faturalar Kilitlendi.");

void Tfrm_fatura::addCopyCommands(QMenu* tools)
{
    // The quick copy sits beside the lower tabs, outside the header that
    // locks with the invoice: it copies the invoice shown locked.
    btn_hizlikopyala = new QPushButton(QStringLiteral("Kopyala"), PageControl2);
    btn_hizlikopyala->setObjectName(QStringLiteral("btn_hizlikopyala"));
    btn_hizlikopyala->setToolTip(QStringLiteral("Fatura Hızlı Kopyala"));
    PageControl2->setCornerWidget(btn_hizlikopyala, Qt::TopRightCorner);
    QMenu* copies = tools->addMenu(QStringLiteral("Kopyalama"));
    addCommand(copies, QStringLiteral("FaturayiHizliKopyala1"), QStringLiteral("Faturayı Hızlı Kopyala"), {},
               [this] { HizliKopyala1Click(); });
    addCommand(copies, QStringLiteral("FaturayiUstBilgisindenKopyala1"),
               QStringLiteral("Faturayı Üst Bilgisinden Kopyala"), {}, [this] { UstBilgidenKopyala1Click(); });
    addCommand(copies, QStringLiteral("FaturayiFarkliSirketeKopyala1"),
               QStringLiteral("Faturayı Farklı  Şirkete Kopyala"), {}, [this] { FarkliSirketeKopyala1Click(); });
    addCommand(copies, QStringLiteral("FaturaninTersiniOlustur1"),
               QStringLiteral("Faturanın Tersini Oluştur (Alım-Satım)"), {}, [this] { TersiniOlustur1Click(); });
    connect(btn_hizlikopyala, &QPushButton::clicked, this, [this] { HizliKopyala1Click(); });
    addCommand(Diger1, QStringLiteral("TumFaturalariKilitle1"), QStringLiteral("Tüm Faturları Kilitle"), {},
               [this] { TumFaturalariKilitle1Click(); });
}

bool Tfrm_fatura::TumFaturalariKilitle1Click()
{
    if (!m_ctl.rights().has(shell::Right::TAMYETKI)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    const bool ok = runReportingErrors(messages(), [this] {
        Database& db = m_session.db;
        UnitOfWork unit(db.defaultTransaction());
        InvoiceRepository(db, db.defaultTransaction()).lockAll(m_session.ctx.aktifsirketkodu);
        unit.commit();
    });
    if (ok) messages().information(kAllLocked);
    return ok;
}

bool Tfrm_fatura::mayCopy()
{
    const QString refused = InvoiceCopies::refusal(m_ctl.rights(), m_ctl.hasInvoice(), !m_ctl.isOpenForEntry());
    if (refused.isEmpty()) return true;
    messages().warning(refused);
    return false;
}

std::optional<qint64> Tfrm_fatura::copyShown(const std::function<qint64(InvoiceCopies&, qint64 key)>& copy)
{
    std::optional<qint64> made;
    const qint64 key = m_ctl.header().KAYITNO;
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        InvoiceCopies copies(db, db.defaultTransaction(),
                             {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici, m_ctl.today()});
        made = copy(copies, key);
    });
    return made;
}

bool Tfrm_fatura::showCopy(qint64 key, bool chooseAccount)
{
    // The copy joins the list and is shown open for entry, being new.
    m_list.add(key);
    m_list.locate(key);
    const bool ok = m_ctl.open(key);
    refreshWarnings();
    refresh();
    // Its account is chosen anew.
    if (ok && chooseAccount) btn_carikodClick();
    return ok;
}

bool Tfrm_fatura::HizliKopyala1Click()
{
    if (!mayCopy() || !messages().question(InvoiceCopies::kCopyQuestion)) return false;
    const std::optional<qint64> copy = copyShown([](InvoiceCopies& c, qint64 key) { return c.fullCopy(key); });
    return copy && showCopy(*copy, true);
}

bool Tfrm_fatura::UstBilgidenKopyala1Click()
{
    if (!mayCopy()) return false;
    messages().information(InvoiceCopies::kPrefixNote);
    const std::optional<qint64> copy = copyShown([](InvoiceCopies& c, qint64 key) { return c.headerCopy(key); });
    return copy && showCopy(*copy, false);
}

bool Tfrm_fatura::TersiniOlustur1Click()
{
    if (!mayCopy()) return false;
    messages().information(InvoiceCopies::kPrefixNote);
    const std::optional<qint64> copy = copyShown([](InvoiceCopies& c, qint64 key) { return c.reverseCopy(key); });
    return copy && showCopy(*copy, true);
}

bool Tfrm_fatura::FarkliSirketeKopyala1Click()
{
    if (!mayCopy() || !m_links.pickCompany) return false;
    const std::optional<shell::CompanyRecord> company = m_links.pickCompany();
    if (!company || company->code.trimmed().isEmpty()) return false;
    if (company->code == m_session.ctx.aktifsirketkodu) messages().information(InvoiceCopies::kPrefixNote);
    const std::optional<qint64> copy = copyShown([&](InvoiceCopies& c, qint64 key) {
        // A company kept in its own database is written through the second
        // connection, signed on as the settings file says.
        Database& db = m_session.db;
        shell::SecondConnection second(shell::ConnectionSettings::load(m_session.ctx.programyolu).params);
        Database& target = second.targetFor(db, company->databasePath, db.path());
        return c.copyToCompany(key, company->code, target, target.defaultTransaction());
    });
    if (!copy) return false;
    // The window stays on the invoice copied.
    messages().information(InvoiceCopies::copiedToCompany(company->code));
    return true;
}

}  // namespace nor::invoicing
