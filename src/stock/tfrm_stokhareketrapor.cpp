#include "tfrm_stokhareketrapor.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "messages.h"
#include "stockconsistency.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace nor::stock {

namespace {

const QStringList kTotals = {QStringLiteral("Toplam Giriş Tutar"),    QStringLiteral("Toplam Giriş Miktar"),
                             QStringLiteral("Toplam Giriş 2.Miktar"), QStringLiteral("Toplam Çıkış Tutar"),
                             QStringLiteral("Toplam Çıkış Miktar"),   QStringLiteral("Toplam Çıkış 2.Miktar"),
                             QStringLiteral("Fark Tutarı"),           QStringLiteral("Fark Miktarı"),
                             QStringLiteral("Fark Miktarı 2")};

QString totalText(double value)
{
    return value == 0.0 ? QStringLiteral("0") : displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

}  // namespace

Tfrm_stokhareketrapor::Tfrm_stokhareketrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(
          session, messages,
          std::make_unique<StockMovementReports>(session.db, session.db.defaultTransaction(), session.ctx), parent)
{
    auto* row = new QGridLayout;
    for (int i = 0; i < kTotals.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setEnabled(!kTotals.at(i).contains(QLatin1String("2")));
        row->addWidget(new QLabel(kTotals.at(i), this), 0, i);
        row->addWidget(box, 1, i);
        totals.insert(kTotals.at(i), box);
    }
    body()->addLayout(row);
    QMenu* other = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(other, QStringLiteral("Stok Hareketlerini Kontrol Et"), [this] { StokHareketleriniKontrolEt1Click(); });
    addCommand(other, QStringLiteral("Boş Tutarları 0 Yap"), [this] { BosTutarlari0Yap1Click(); });
    addCommand(
        nullptr, QStringLiteral("   Kapat"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_K));
}

Tfrm_stokhareketrapor::~Tfrm_stokhareketrapor() = default;

void Tfrm_stokhareketrapor::afterListing()
{
    if (listDataset().isEmpty()) return;  // an empty list keeps the totals shown
    guarded([this] {
        const MovementReportTotals t = rules().movementTotals();
        const QList<double> values = {t.girisTutar,
                                      t.girisMiktar,
                                      t.girisMiktar2,
                                      t.cikisTutar,
                                      t.cikisMiktar,
                                      t.cikisMiktar2,
                                      t.girisTutar - t.cikisTutar,
                                      t.girisMiktar - t.cikisMiktar,
                                      t.girisMiktar2 - t.cikisMiktar2};
        for (int i = 0; i < kTotals.size(); ++i) totals.value(kTotals.at(i))->setText(totalText(values.at(i)));
    });
}

int Tfrm_stokhareketrapor::StokHareketleriniKontrolEt1Click()
{
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty()) return 0;
    list.fetchAll();
    int reported = 0;
    guarded([&] {
        for (int r = qMax(0, list.currentRow()); r < list.rowCount(); ++r) {
            const auto text = [&](const char* f) {
                return list.value(r, list.fieldIndex(QLatin1String(f))).toString();
            };
            const auto number = [&](const char* f) {
                return list.value(r, list.fieldIndex(QLatin1String(f))).toDouble();
            };
            const std::optional<ConsistencyFinding> finding =
                StockConsistency(session().db, session().db.defaultTransaction(), text("SIRKETKODU"))
                    .checkMovement(text("STOKNO"), text("MALZEMEADI"), number("GIRISMIKTAR"), number("CIKISMIKTAR"),
                                   text("EVRAKNO"),
                                   list.value(r, list.fieldIndex(QStringLiteral("ISLEMTARIHI"))).toDateTime());
            if (!finding) continue;
            ++reported;
            if (!messages().question(finding->question)) return;
        }
    });
    return reported;
}

void Tfrm_stokhareketrapor::BosTutarlari0Yap1Click()
{
    if (guarded([this] { rules().zeroEmptyAmounts(); })) messages().information(StockMovementReports::kEmptyZeroed);
}

}  // namespace nor::stock
