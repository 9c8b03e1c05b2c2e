/*
 * Shows and edits the sales terms of product groups through StockRecordWindow, which drives the
 * overrides for listing, blank rows, saving and deleting. Storage goes through terms(), which
 * carries the user's rights along. The menu commands open another list directly and leave
 * urungrubu untouched, so listStatement keeps answering with the caller's group.
 */
#include "tfrm_satissartlari.h"

#include "database.h"
#include "dataset.h"
#include "transaction.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace nor::stock {

shell::ModuleWindowDefinition Tfrm_satissartlari::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("satis sarti");
    definition.windowKey = QStringLiteral("satissarti");
    definition.caption = QStringLiteral("Satış Şartı");
    return definition;
}

Tfrm_satissartlari::Tfrm_satissartlari(shell::Session& session, Messages& messages, QWidget* parent)
    : StockRecordWindow(session, messages, windowDefinition(), salesTermRecords(), parent)
{
    setObjectName(QStringLiteral("frm_satissartlari"));
    const QStringList boxes = {"URUNGRUBU",  "LISTETARIHI", "DUZENLEMETARIHI", "NAKIT",    "NAKIT_MAX", "OTUZGUN",
                               "KIRKBESGUN", "ATMISGUN",    "DOKSANGUN",       "ACIKLAMA", "DUZENLIYEN"};
    // Three boxes to a row: the eleven names fill three rows and leave ACIKLAMA and DUZENLIYEN,
    // numbers 9 and 10, in columns 0 and 1 of row 3.
    for (int i = 0; i < boxes.size(); ++i) fields().add(m_formLayout, i / 3, i % 3, boxes.at(i));
    // Read-only stops typing, but the program can still set the text.
    if (auto* e = qobject_cast<QLineEdit*>(fields().field(QStringLiteral("DUZENLEMETARIHI")))) e->setReadOnly(true);
    // The panel names the two dates in full; the list keeps its short headings.
    fields().setCaption(QStringLiteral("LISTETARIHI"), QStringLiteral("Liste Tarihi"));
    fields().setCaption(QStringLiteral("DUZENLEMETARIHI"), QStringLiteral("Düzenleme Tarihi"));
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Bu Grubun Tüm Alım Şartları")), &QAction::triggered, this,
            [this] { BuGrubunTumAlimSartlari1Click(); });
    connect(tools->addAction(QStringLiteral("Tüm Alım Şartları")), &QAction::triggered, this,
            [this] { TumAlimSartlari1Click(); });
    connect(tools->addAction(QStringLiteral("Tarih ve Grup a Göre Sırala")), &QAction::triggered, this,
            [this] { TarihveGrupaGoreSirala1Click(); });
    connect(tools->addAction(QStringLiteral("İlgili ye Göre Sırala")), &QAction::triggered, this,
            [this] { IlgiliyeGoreSirala1Click(); });
    // The list's workbook export is offered here, under this window's words.
    Diger1->removeAction(ExceleAktar1);
    // The same action object moves from one menu to the other, so its connections and shortcut
    // stay with it.
    ExceleAktar1->setText(QStringLiteral("Excel e Aktar"));
    tools->addAction(ExceleAktar1);
}

Tfrm_satissartlari::~Tfrm_satissartlari() = default;

// Built anew for each call, so a save or delete uses the rights as they are at that moment.
SalesTerms Tfrm_satissartlari::terms() const
{
    return SalesTerms(m_session.db, m_session.db.defaultTransaction(), rights());
}

// Read when the list is opened, which is why callers must set urungrubu before showing the window.
ListStatement Tfrm_satissartlari::listStatement() const
{
    return urungrubu.isEmpty() ? SalesTerms::all() : SalesTerms::ofGroup(urungrubu);
}

// Offers no statement by column; the two orders available are menu commands.
std::optional<ListStatement> Tfrm_satissartlari::sortedList(const QString&) const
{
    return std::nullopt;
}

shell::RecordOutcome Tfrm_satissartlari::newRow(RecordValues& row)
{
    row = RecordValues{};  // no default values
    return shell::RecordOutcome::ok();
}

shell::RecordOutcome Tfrm_satissartlari::saveRow(const RecordValues& row, bool isNew)
{
    return terms().save(row, isNew);
}

shell::RecordOutcome Tfrm_satissartlari::removeRow(qint64 key)
{
    return terms().remove(key);
}

// The group comes from the current row, so an open list with at least one row is required. While a
// record is being entered the command does nothing, since a new list would move away from it.
void Tfrm_satissartlari::BuGrubunTumAlimSartlari1Click()
{
    if (!isRecordLocked() || !dataset().isOpen() || dataset().isEmpty()) return;
    openList(SalesTerms::ofGroup(dataset().asString(QStringLiteral("URUNGRUBU"))));
}

// Lists all groups even when the caller had set urungrubu.
void Tfrm_satissartlari::TumAlimSartlari1Click()
{
    openList(SalesTerms::all());
}

// Like the order by author below, this sorts the terms of all groups, not just the rows on show.
void Tfrm_satissartlari::TarihveGrupaGoreSirala1Click()
{
    openList(SalesTerms::all(SalesTerms::Order::DateAndGroup));
}

void Tfrm_satissartlari::IlgiliyeGoreSirala1Click()
{
    openList(SalesTerms::all(SalesTerms::Order::Author));
}

}  // namespace nor::stock
