/*
 * Builds the due-date dialog and runs its queries. Listing turns the filter boxes into a
 * DueDateCriteria, opens the movements in m_list and counts them; calculating lists first, then
 * has m_rules compute the averages and opens their weights in m_weights. Two grids show these
 * datasets by plain pointer. Database errors end in guarded(), which reports them and turns them
 * into a false result. A change of the account code looks the title up again. The result boxes
 * come from DueDateResultBoxes, which the bordro dialog builds on too.
 */
#include "tfrm_vade.h"

#include "amountformat.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "windowrules.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace nor::portfolio {
namespace {

// An invalid date, such as a default-constructed QDate, gives an empty text, so its box stays
// blank.
QString dayText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

/// Average days as a plain number ("25", "10,4").
QString daysText(double days)
{
    // Fifteen significant digits drop binary noise and trailing zeros: 0.1 + 0.2 gives "0,3", not
    // "0,30000000000000004", and 25.0 gives "25". The comma is put in by hand because
    // QString::number ignores the locale.
    QString t = QString::number(days, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// An amount of one currency as a number, of several each with its currency.
QString amountsText(const DueDateSide& s)
{
    if (s.tutarlar.onlyTl()) return displayformat::formatAmount(s.tutar);
    return s.tutarlar.text(QStringLiteral("#,##0.00"), QStringLiteral("; "));
}

}  // namespace

// The widgets become children of `parent`, but the grid itself comes back without an owner, so the
// caller has to add it to a layout. The nine members are null until this has run, and showing
// averages writes to them unchecked.
QGridLayout* DueDateResultBoxes::buildResultBoxes(QWidget* parent)
{
    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("TUTAR"), parent), 0, 1);
    results->addWidget(new QLabel(QStringLiteral("ORT.GÜN"), parent), 0, 2);
    results->addWidget(new QLabel(QStringLiteral("ORT.TARİH"), parent), 0, 3);
    const auto box = [parent](const char* name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    const auto side = [&](int line, const QString& caption, QLineEdit*& tutar, QLineEdit*& gun, QLineEdit*& tarih,
                          const char* a, const char* b, const char* c) {
        tutar = box(a);
        gun = box(b);
        tarih = box(c);
        makeTypedBox(tarih);
        tutar->setAlignment(Qt::AlignRight);
        // An amount per currency, each whole: room for three large ones.
        tutar->setMinimumWidth(tutar->fontMetrics().horizontalAdvance(
                                   QStringLiteral("9.999.999,99 TL; -9.999.999,99 EURO; 9.999.999,99 USD")) +
                               12);
        gun->setAlignment(Qt::AlignRight);
        gun->setMinimumWidth(gun->fontMetrics().horizontalAdvance(QStringLiteral("-99999")) + 12);
        tarih->setMinimumWidth(tarih->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
        results->addWidget(new QLabel(caption, parent), line, 0);
        results->addWidget(tutar, line, 1);
        results->addWidget(gun, line, 2);
        results->addWidget(tarih, line, 3);
    };
    side(1, QStringLiteral("BORÇ ORTALAMA"), edt_tborc, edt_bortgun, edt_borttarih, "edt_tborc", "edt_bortgun",
         "edt_borttarih");
    side(2, QStringLiteral("ALACAK ORTALAMA"), edt_talacak, edt_aortgun, edt_aorttarih, "edt_talacak", "edt_aortgun",
         "edt_aorttarih");
    side(3, QStringLiteral("BAKİYE ORTALAMA"), edt_tbakiye, edt_bakortgun, edt_bakorttarih, "edt_tbakiye",
         "edt_bakortgun", "edt_bakorttarih");
    return results;
}

Tfrm_vade::Tfrm_vade(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_rules(session.db, session.db.defaultTransaction(), session.ctx.aktifsirketkodu),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_weights(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("Tfrm_vade"));
    setWindowTitle(QStringLiteral("Vade Hesaplama"));
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);

    const auto edit = [this](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        // Room for a whole date however the window shares its width.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
        return e;
    };
    edt_cari_kodu = edit("edt_cari_kodu");
    edt_cari_kodu2 = edit("edt_cari_kodu2");
    edt_cariunvan = edit("edt_cariunvan", true);
    edt_milad1 = edit("edt_milad1");
    edt_tarih1 = edit("edt_tarih1");
    edt_tarih2 = edit("edt_tarih2");
    edt_vtarih1 = edit("edt_vtarih1");
    edt_vtarih2 = edit("edt_vtarih2");
    for (QLineEdit* date : {edt_milad1, edt_tarih1, edt_tarih2, edt_vtarih1, edt_vtarih2}) makeTypedBox(date);
    edt_evrakno = edit("edt_evrakno");
    cmb_islemturu = new QComboBox(this);
    cmb_islemturu->setObjectName(QStringLiteral("cmb_islemturu"));
    cmb_islemturu->setEditable(true);
    // The box is editable and criteria() reads its current text, so a typed word is passed on just
    // like a listed one. The empty first entry is current at the start.
    cmb_islemturu->addItems({QString(), QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                             QStringLiteral("Havale"), QStringLiteral("Fatura"), QStringLiteral("DEVİR"),
                             QStringLiteral("C.Hareket")});
    edt_aciklama = new QComboBox(this);
    edt_aciklama->setObjectName(QStringLiteral("edt_aciklama"));
    edt_aciklama->setEditable(true);
    edt_aciklama->addItems({QString(), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("SATIŞ İADE FATURASI"),
                            QStringLiteral("ALIM FATURASI"), QStringLiteral("ALIM İADE FATURASI"),
                            QStringLiteral("GELİR FATURASI"), QStringLiteral("GİDER FATURASI")});
    auto* filters = new QGridLayout;
    int row = 0;
    // `row` is shared by reference and grows with each call. The eight calls below use rows 0 to
    // 7, which leaves row 8 for the list button and the record count; a new filter moves those
    // down by itself.
    const auto pair = [&](const QString& caption, QWidget* a, QWidget* b = nullptr) {
        filters->addWidget(new QLabel(caption, this), row, 0);
        filters->addWidget(a, row, 1);
        if (b) filters->addWidget(b, row, 2);
        ++row;
    };
    auto* ara = new QPushButton(QStringLiteral("Ara"), this);
    ara->setObjectName(QStringLiteral("btn_ara"));
    pair(QStringLiteral("Cari Kodu"), edt_cari_kodu, edt_cari_kodu2);
    filters->addWidget(ara, 0, 3);
    pair(QStringLiteral("Cari Unvan"), edt_cariunvan);
    pair(QStringLiteral("TARİH"), edt_milad1);
    pair(QStringLiteral("İşlem Tarih 1"), edt_tarih1, edt_tarih2);
    pair(QStringLiteral("VadeTarih 1"), edt_vtarih1, edt_vtarih2);
    pair(QStringLiteral("İşlem Türü"), cmb_islemturu);
    pair(QStringLiteral("Aciklama"), edt_aciklama);
    pair(QStringLiteral("Evrak No"), edt_evrakno);
    auto* listele = new QPushButton(QStringLiteral("Listele - F7"), this);
    listele->setObjectName(QStringLiteral("btn_listele"));
    listele->setDefault(true);
    filters->addWidget(listele, row, 1);
    lbl_kayit_sayisi = new QLabel(this);
    lbl_kayit_sayisi->setObjectName(QStringLiteral("lbl_kayit_sayisi"));
    filters->addWidget(new QLabel(QStringLiteral("Adet Kayit"), this), row, 2);
    filters->addWidget(lbl_kayit_sayisi, row, 3);

    QGridLayout* results = buildResultBoxes(this);
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 3);
    top->addLayout(results, 2);
    outer->addLayout(top);

    tabs = new QTabWidget(this);
    m_grid = new DataGrid(this);
    m_grid->setDataset(m_list.get());
    m_weightGrid = new DataGrid(this);
    m_weightGrid->setDataset(m_weights.get());
    for (const auto& [column, caption] : {std::pair{"CARI_NO", "Cari No"},
                                          {"TOPLAM_BORC", "Toplam Borc"},
                                          {"TOPLAM_ALACAK", "Toplam Alacak"},
                                          {"GUN_FARKI", "Gün Farki"}})
        m_weightGrid->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
    tabs->addTab(m_grid, QStringLiteral("Cari Hareketler"));
    tabs->addTab(m_weightGrid, QStringLiteral("Vadeler"));
    outer->addWidget(tabs, 1);

    // A null `menu` puts the action on the menu bar itself, as the four calls below do. The lambda
    // around `slot` drops the `checked` flag that triggered() sends.
    const auto command = [this](QMenu* menu, const QString& text, const QKeySequence& key, std::function<void()> slot,
                                const char* name) {
        QAction* a = menu ? menu->addAction(text) : menuBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
        return a;
    };
    command(
        nullptr, QStringLiteral("Vade Hesapla"), QKeySequence(Qt::Key_F5), [this] { VadeHesapla1Click(); },
        "VadeHesapla1");
    command(
        nullptr, QStringLiteral("Listele"), QKeySequence(Qt::Key_F7), [this] { Listele1Click(); }, "Listele1");
    command(
        nullptr, QStringLiteral("Cari Kod Arama"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { CariKodArama1Click(); },
        "CariKodArama1");
    command(
        nullptr, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); }, "Kapat1");

    connect(listele, &QPushButton::clicked, this, [this] { Listele1Click(); });
    connect(ara, &QPushButton::clicked, this, [this] { CariKodArama1Click(); });
    // textChanged also fires for setText(), so an account set by setAccount() or by the picker
    // gets its title by the same route as a typed one.
    connect(edt_cari_kodu, &QLineEdit::textChanged, this, [this] { lookUpTitle(); });
    connect(edt_evrakno, &QLineEdit::textChanged, this, [this] { lookUpTitle(); });

    // The reference date starts on today; nothing is listed until asked.
    edt_milad1->setText(dayText(QDate::currentDate()));
    resize(1000, 650);
}

// The grids are child widgets, deleted by the base class after the members m_list and m_weights
// are already gone. Detaching them here keeps them from reaching a destroyed dataset in between.
Tfrm_vade::~Tfrm_vade()
{
    m_grid->setDataset(nullptr);
    m_weightGrid->setDataset(nullptr);
}

// The order matters: changing edt_cari_kodu runs lookUpTitle() at once, so a title passed in has
// to be written afterwards or the lookup would overwrite it. Without a title the looked-up one
// stays.
void Tfrm_vade::setAccount(const QString& carikod, const QString& cariunvan)
{
    edt_cari_kodu->setText(carikod);
    edt_cari_kodu2->setText(carikod);
    if (!cariunvan.isEmpty()) edt_cariunvan->setText(cariunvan);
}

// Runs `work` and returns whether it finished. A DbError is shown and gives false; other
// exceptions pass through to the caller. What `work` did before the error is not undone, so screen
// updates belong after the queries.
bool Tfrm_vade::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

// Runs on each change of the text, so the title is asked for with every typed character. If the
// lookup fails, setText() is not reached and the old title stays.
void Tfrm_vade::lookUpTitle()
{
    guarded([this] { edt_cariunvan->setText(m_rules.title(edt_cari_kodu->text())); });
}

// Reads the boxes afresh on each call. Texts go in as typed, dates are trimmed and parsed; the
// first unreadable date stops the reading with a warning and the focus on its box.
std::optional<DueDateCriteria> Tfrm_vade::criteria()
{
    DueDateCriteria c;
    c.carikod1 = edt_cari_kodu->text();
    c.carikod2 = edt_cari_kodu2->text();
    c.islemturu = cmb_islemturu->currentText();
    c.aciklama = edt_aciklama->currentText();
    c.evrakno = edt_evrakno->text();
    const std::pair<QLineEdit*, QDate*> dates[] = {
        {edt_tarih1, &c.tarih1}, {edt_tarih2, &c.tarih2}, {edt_vtarih1, &c.vtarih1}, {edt_vtarih2, &c.vtarih2}};
    for (const auto& [box, date] : dates) {
        const shell::DateInput d = shell::DateInput::parse(box->text().trimmed());
        if (d.kind == shell::DateInput::Kind::Invalid) {
            m_messages.warning(displayformat::kInvalidDate);
            box->setFocus();
            return std::nullopt;
        }
        // A box that is neither unreadable nor a date leaves its QDate null in the criteria.
        if (d.kind == shell::DateInput::Kind::Date) *date = d.date;
    }
    return c;
}

// Stricter than criteria(): a box without a date is refused here too, since the average days are
// counted from this day.
std::optional<QDate> Tfrm_vade::reference()
{
    const shell::DateInput d = shell::DateInput::parse(edt_milad1->text().trimmed());
    if (d.kind != shell::DateInput::Kind::Date) {
        m_messages.warning(displayformat::kInvalidDate);
        edt_milad1->setFocus();
        return std::nullopt;
    }
    return d.date;
}

// The filters are read before the query, so an unreadable date leaves the old list and its count
// in place. True means the query ran, even if it found nothing.
bool Tfrm_vade::Listele1Click()
{
    const std::optional<DueDateCriteria> c = criteria();
    if (!c) return false;
    return guarded([&] {
        m_rules.list(*c).openIn(*m_list);
        m_list->fetchAll();
        lbl_kayit_sayisi->setText(QString::number(m_list->rowCount()));
    });
}

// Lists first so that the grid and the averages rest on the same filters. The reference date is
// checked after that: if it is missing, the list is already new while the boxes still show the
// earlier averages.
bool Tfrm_vade::VadeHesapla1Click()
{
    if (!Listele1Click()) return false;
    if (m_list->isEmpty()) return false;  // nothing listed: the results stay as they are
    const std::optional<DueDateCriteria> c = criteria();
    const std::optional<QDate> ref = reference();
    if (!c || !ref) return false;
    if (!guarded([&] {
            // Both calls get the same criteria and reference date, so the weights in the second
            // tab belong to the averages in the boxes.
            m_averages = m_rules.compute(*c, *ref);
            m_rules.weights(*c, *ref).openIn(*m_weights);
            m_weights->fetchAll();
        }))
        return false;
    showAverages();
    // A balance without an average is warned about but still counts as success, as debit and
    // credit have been shown.
    if (!m_averages.bakiyeOrtalama) m_messages.warning(DueDateAverage::kZeroBalance);
    return true;
}

void Tfrm_vade::showAverages()
{
    const auto side = [](const DueDateSide& s, QLineEdit* tutar, QLineEdit* gun, QLineEdit* tarih) {
        tutar->setText(amountsText(s));
        // A side without movements has no average: its day and date stay empty.
        gun->setText(s.gun ? daysText(*s.gun) : QString());
        tarih->setText(s.gun ? dayText(s.tarih) : QString());
    };
    side(m_averages.borc, edt_tborc, edt_bortgun, edt_borttarih);
    side(m_averages.alacak, edt_talacak, edt_aortgun, edt_aorttarih);
    edt_tbakiye->setText(m_averages.bakiyeOrtalama ? amountsText(*m_averages.bakiyeOrtalama)
                                                   : displayformat::formatAmount(m_averages.bakiye));
    if (m_averages.bakiyeOrtalama) {
        // A balance average has to carry its days: `gun` is read here without the check made for
        // the two sides above.
        edt_bakortgun->setText(daysText(*m_averages.bakiyeOrtalama->gun));
        edt_bakorttarih->setText(dayText(m_averages.bakiyeOrtalama->tarih));
    } else {
        edt_bakortgun->clear();
        edt_bakorttarih->clear();
    }
}

// An unset picker and a cancelled one both leave the boxes alone. The picked title is passed
// along, so unless it is empty it replaces the one setAccount() has just looked up.
void Tfrm_vade::CariKodArama1Click()
{
    if (!pickAccount) return;
    const auto picked = pickAccount();
    if (!picked) return;
    setAccount(picked->first, picked->second);
}

}  // namespace nor::portfolio
