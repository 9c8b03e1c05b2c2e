// The site ledger's entry panel: manual rows entered, changed and removed
// through SiteLedger, the panel locked between entries.

#include "tfrm_santiyehareket.h"

#include "accountpicker.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "messages.h"
#include "siteledger.h"
#include "tfrm_santiyeara.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::contracts {

const QString Tfrm_santiyehareket::kSaveFirst = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");

namespace {

const QString kAmountPattern = QStringLiteral("#,##0.00");
const QString kLockedCaption = QStringLiteral("KAYIT KİLİTLİ");
const QString kOpenCaption = QStringLiteral("KAYIT DÜZENLE");

QString dateText(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

QString amountShown(const QVariant& v)
{
    return v.isNull() ? QString() : displayformat::formatNumber(v.toDouble(), kAmountPattern);
}

}  // namespace

void Tfrm_santiyehareket::buildEntryPanel()
{
    pnl_giris = new QGroupBox(this);
    pnl_giris->setObjectName(QStringLiteral("pnl_giris"));
    auto* grid = new QGridLayout;
    const auto box = [this](const char* name, int width, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (width > 0) e->setMaxLength(width);
        e->setReadOnly(readOnly);
        return e;
    };
    const auto list = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->addItems(items);
        return c;
    };
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    edt_islemtarihi = box("edt_islemtarihi", 0);
    edt_vadetarihi = box("edt_vadetarihi", 0);
    for (QLineEdit* date : {edt_islemtarihi, edt_vadetarihi}) makeTypedBox(date);
    edt_evrakno = box("edt_evrakno", 15);
    cbx_islemturu = list("cbx_islemturu", SiteLedger::kKinds);
    cbx_hparabirimi = list("cbx_hparabirimi", SiteLedger::kCurrencies);
    edt_borc = box("edt_borc", 0);
    edt_alacak = box("edt_alacak", 0);
    edt_aciklama = box("edt_aciklama", 150);
    edt_carikod = box("edt_carikod", 10, true);
    edt_cariunvan = box("edt_cariunvan", 60, true);
    btn_cariara = button("btn_cariara", QStringLiteral("..."));
    edt_projeno = box("edt_projeno", 20, true);
    edt_projeadi = box("edt_projeadi", 60, true);
    btn_santiyeara = button("btn_santiyeara", QStringLiteral("..."));
    btn_santiyeara->setToolTip(QStringLiteral("Şantiye Bul"));
    edt_santiyeturu = box("edt_santiyeturu", 30, true);
    cbx_evrakturu = list("cbx_evrakturu", SiteLedger::kCategories);
    cbx_kilit = list("cbx_kilit", SiteLedger::kLocks);
    edt_ozelkod1 = box("edt_ozelkod1", 25);
    edt_ozelkod2 = box("edt_ozelkod2", 25);
    edt_ekaciklama = box("edt_ekaciklama", 40, true);
    for (QLineEdit* e : {edt_borc, edt_alacak}) e->setAlignment(Qt::AlignRight);

    int row = 0;
    int column = 0;
    const auto add = [&](const QString& caption, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(caption, this), row, column);
        grid->addWidget(w, row, column + 1, 1, span);
        column += 1 + span;
    };
    const auto nextRow = [&] {
        ++row;
        column = 0;
    };
    add(QStringLiteral("İşlem Tarihi"), edt_islemtarihi);
    add(QStringLiteral("Vade Tarihi"), edt_vadetarihi);
    add(QStringLiteral("Evrak No"), edt_evrakno);
    add(QStringLiteral("İşlem Türü"), cbx_islemturu);
    add(QStringLiteral("Para Birimi"), cbx_hparabirimi);
    nextRow();
    add(QStringLiteral("Cari Kod"), edt_carikod);
    add(QStringLiteral("Cari Ünvan"), edt_cariunvan, 2);
    grid->addWidget(btn_cariara, row, column++);
    add(QStringLiteral("Şantiye No"), edt_projeno);
    add(QStringLiteral("Şantiye Adı"), edt_projeadi);
    grid->addWidget(btn_santiyeara, row, column++);
    nextRow();
    add(QStringLiteral("Borc"), edt_borc);
    add(QStringLiteral("Alacak"), edt_alacak);
    add(QStringLiteral("Evrak Türü"), cbx_evrakturu);
    add(QStringLiteral("Şantiye Türü"), edt_santiyeturu);
    add(QStringLiteral("Kilit"), cbx_kilit);
    nextRow();
    add(QStringLiteral("Aciklama"), edt_aciklama, 3);
    add(QStringLiteral("Acıklaması"), edt_ekaciklama);
    add(QStringLiteral("Özel kod 1"), edt_ozelkod1);
    add(QStringLiteral("Özel kod 2"), edt_ozelkod2);

    lbl_kilit = new QLabel(kLockedCaption, this);
    lbl_kilit->setObjectName(QStringLiteral("lbl_kilit"));
    btn_yeni = button("btn_yeni", QStringLiteral("Yeni Kayit"));
    btn_kaydet = button("btn_kaydet", QStringLiteral("Kaydet"));
    btn_iptal = button("btn_iptal", QStringLiteral("İptal"));
    btn_degistir = button("btn_degistir", QStringLiteral("Değiştir/Düzenle"));
    btn_sil = button("btn_sil", QStringLiteral("Kayit Sil"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbl_kilit);
    buttons->addStretch(1);
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_iptal, btn_degistir, btn_sil}) buttons->addWidget(b);
    auto* panelColumn = new QVBoxLayout(pnl_giris);
    panelColumn->addLayout(grid);
    panelColumn->addLayout(buttons);
    body()->insertWidget(0, pnl_giris);
    // Enter and Tab go through the boxes a user types into, in the panel's reading order.
    const QList<QWidget*> order{edt_islemtarihi, edt_vadetarihi, edt_evrakno,  cbx_islemturu,
                                cbx_hparabirimi, edt_borc,       edt_alacak,   cbx_evrakturu,
                                cbx_kilit,       edt_aciklama,   edt_ozelkod1, edt_ozelkod2};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(btn_yeni, &QPushButton::clicked, this, [this] { YeniKayitClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { KaydetClick(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { IptalClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { DegistirClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { KayitSilClick(); });
    connect(btn_cariara, &QPushButton::clicked, this, [this] { CariAraClick(); });
    connect(btn_santiyeara, &QPushButton::clicked, this, [this] { SantiyeAraClick(); });

    // The menu's commands carry the keys; the buttons beside the panel none.
    QMenu* kayit = menuBar->addMenu(QStringLiteral("Kayıt"));
    addCommand(
        kayit, QStringLiteral("Yeni"), [this] { YeniKayitClick(); }, QKeySequence(Qt::Key_F2));
    addCommand(
        kayit, QStringLiteral("Kaydet"), [this] { KaydetClick(); }, QKeySequence(Qt::Key_F5));
    addCommand(
        kayit, QStringLiteral("İptal"), [this] { IptalClick(); }, QKeySequence(Qt::Key_F3));
    addCommand(
        kayit, QStringLiteral("Değistir"), [this] { DegistirClick(); }, QKeySequence(Qt::Key_F4));
    addCommand(
        kayit, QStringLiteral("Sil"), [this] { KayitSilClick(); }, QKeySequence(Qt::CTRL | Qt::Key_Delete));

    const std::pair<QWidget*, const char*> picked[] = {{cbx_evrakturu, "EVRAKTURU"},
                                                       {edt_ekaciklama, "EKACIKLAMA"},
                                                       {edt_santiyeturu, "SANTIYETURU"},
                                                       {edt_ozelkod1, "OZELKOD1"},
                                                       {edt_ozelkod2, "OZELKOD2"}};
    for (const auto& [w, field] : picked) {
        QWidget* target = w;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) target = combo->lineEdit();
        target->installEventFilter(this);
        m_distinct.insert(target, QString::fromLatin1(field));
    }
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
        if (isLocked()) showCurrentRow();
    });
    setLocked(true);
}

bool Tfrm_santiyehareket::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_distinct.contains(watched)) {
        distinctPick(m_distinct.value(watched));
        return true;
    }
    return shell::ReportWindow::eventFilter(watched, event);
}

QWidget* Tfrm_santiyehareket::editorOf(const QString& column) const
{
    if (column == QLatin1String("ISLEMTARIHI")) return edt_islemtarihi;
    if (column == QLatin1String("ISLEMTURU")) return cbx_islemturu;
    if (column == QLatin1String("PARABIRIMI")) return cbx_hparabirimi;
    if (column == QLatin1String("CARIKOD")) return btn_cariara;
    return nullptr;
}

void Tfrm_santiyehareket::setLocked(bool locked)
{
    if (locked) m_entry = Entry::Locked;
    lbl_kilit->setText(locked ? kLockedCaption : kOpenCaption);
    for (QWidget* w : pnl_giris->findChildren<QWidget*>())
        if (w != lbl_kilit && w != btn_yeni && w != btn_kaydet && w != btn_iptal && w != btn_degistir && w != btn_sil)
            w->setEnabled(!locked);
    btn_kaydet->setEnabled(!locked);
    btn_iptal->setEnabled(!locked);
    // While a row is entered the list, the search, new and delete rest.
    btn_yeni->setEnabled(locked);
    btn_sil->setEnabled(locked);
    grid().setEnabled(locked);
    CariHareketBul1->setEnabled(locked);
    HataliHareketSil1->setEnabled(locked);
    if (locked) showCurrentRow();
}

void Tfrm_santiyehareket::showRow(const columns::RecordValues& r)
{
    edt_islemtarihi->setText(dateText(r.values.value(QStringLiteral("ISLEMTARIHI"))));
    edt_vadetarihi->setText(dateText(r.values.value(QStringLiteral("VADETARIHI"))));
    edt_evrakno->setText(r.text(QStringLiteral("EVRAKNO")));
    cbx_islemturu->setCurrentText(r.text(QStringLiteral("ISLEMTURU")));
    cbx_hparabirimi->setCurrentText(r.text(QStringLiteral("PARABIRIMI")));
    edt_borc->setText(amountShown(r.values.value(QStringLiteral("BORC"))));
    edt_alacak->setText(amountShown(r.values.value(QStringLiteral("ALACAK"))));
    edt_aciklama->setText(r.text(QStringLiteral("ACIKLAMA")));
    edt_carikod->setText(r.text(QStringLiteral("CARIKOD")));
    edt_cariunvan->setText(r.text(QStringLiteral("CARIUNVAN")));
    edt_projeno->setText(r.text(QStringLiteral("PROJENO")));
    edt_projeadi->setText(r.text(QStringLiteral("PROJEADI")));
    edt_santiyeturu->setText(r.text(QStringLiteral("SANTIYETURU")));
    cbx_evrakturu->setCurrentText(r.text(QStringLiteral("EVRAKTURU")));
    cbx_kilit->setCurrentText(r.text(QStringLiteral("KILIT")));
    edt_ozelkod1->setText(r.text(QStringLiteral("OZELKOD1")));
    edt_ozelkod2->setText(r.text(QStringLiteral("OZELKOD2")));
    edt_ekaciklama->setText(r.text(QStringLiteral("EKACIKLAMA")));
}

void Tfrm_santiyehareket::showCurrentRow()
{
    Dataset& rows = listDataset();
    columns::RecordValues shown;
    if (rows.isOpen() && rows.currentRow() >= 0 && rows.currentRow() < rows.rowCount()) {
        for (const columns::TableColumn& c : SiteMovementPosting::records().columns())
            if (rows.hasField(c.name)) shown.set(c.name, rows.value(c.name));
    }
    showRow(shown);
}

qint64 Tfrm_santiyehareket::currentKey()
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0) return 0;
    return rows.value(QStringLiteral("KAYITNO")).toLongLong();
}

bool Tfrm_santiyehareket::readControls()
{
    const std::optional<QDate> day = shell::typedinput::date(edt_islemtarihi, messages());
    if (!day) return false;
    const std::optional<QDate> due = shell::typedinput::date(edt_vadetarihi, messages());
    if (!due) return false;
    const std::optional<double> borc = shell::typedinput::number(edt_borc, messages());
    if (!borc) return false;
    const std::optional<double> alacak = shell::typedinput::number(edt_alacak, messages());
    if (!alacak) return false;
    const auto dayOrNull = [](const QDate& d) {
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    };
    m_row.set(QStringLiteral("ISLEMTARIHI"), dayOrNull(*day));
    m_row.set(QStringLiteral("VADETARIHI"), dayOrNull(*due));
    m_row.set(QStringLiteral("EVRAKNO"), edt_evrakno->text());
    m_row.set(QStringLiteral("ISLEMTURU"), cbx_islemturu->currentText());
    m_row.set(QStringLiteral("PARABIRIMI"), cbx_hparabirimi->currentText());
    m_row.set(QStringLiteral("BORC"), *borc);
    m_row.set(QStringLiteral("ALACAK"), *alacak);
    m_row.set(QStringLiteral("ACIKLAMA"), edt_aciklama->text());
    m_row.set(QStringLiteral("EVRAKTURU"), cbx_evrakturu->currentText());
    m_row.set(QStringLiteral("KILIT"), cbx_kilit->currentText());
    m_row.set(QStringLiteral("OZELKOD1"), edt_ozelkod1->text());
    m_row.set(QStringLiteral("OZELKOD2"), edt_ozelkod2->text());
    // The account, the site and "Acıklaması" come from their pickers: the row keeps them.
    return true;
}

bool Tfrm_santiyehareket::YeniKayitClick()
{
    if (!isLocked()) return false;
    SiteLedger ledger(session().db, session().ctx, m_rights);
    if (const shell::RecordOutcome may = ledger.allows(shell::Right::YENIKAYIT); !may.done()) {
        messages().warning(may.message);
        return false;
    }
    m_row = ledger.newRow(m_request.projeno, m_request.projeadi);
    m_entry = Entry::New;
    setLocked(false);
    showRow(m_row);
    // A ledger opened without a site starts with its account.
    if (m_request.projeno.isEmpty() && m_request.projeadi.isEmpty()) CariAraClick();
    edt_islemtarihi->setFocus();
    return true;
}

bool Tfrm_santiyehareket::KaydetClick()
{
    if (isLocked()) return false;
    if (!readControls()) return false;
    SiteLedger ledger(session().db, session().ctx, m_rights);
    shell::RecordOutcome outcome;
    if (!guarded([&] { outcome = ledger.save(m_row); })) return false;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        if (QWidget* editor = editorOf(outcome.field)) editor->setFocus();
        return false;
    }
    const qint64 key = outcome.key;
    setLocked(true);
    // The list and its totals again, on the row saved.
    if (listele()) listDataset().locate(QStringLiteral("KAYITNO"), key);
    return true;
}

void Tfrm_santiyehareket::IptalClick()
{
    m_row = {};
    setLocked(true);
}

bool Tfrm_santiyehareket::DegistirClick()
{
    SiteLedger ledger(session().db, session().ctx, m_rights);
    if (const shell::RecordOutcome may = ledger.allows(shell::Right::DEGISTIRME); !may.done()) {
        messages().warning(may.message);
        return false;
    }
    if (m_entry == Entry::New) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (m_entry == Entry::Edit) return KaydetClick();
    const qint64 key = currentKey();
    if (key <= 0) return false;
    std::optional<columns::RecordValues> stored;
    if (!guarded([&] { stored = ledger.row(key); })) return false;
    if (!stored) {
        messages().warning(SiteLedger::kGone);
        return false;
    }
    m_row = *stored;
    m_entry = Entry::Edit;
    setLocked(false);
    showRow(m_row);
    edt_islemtarihi->setFocus();
    return true;
}

bool Tfrm_santiyehareket::KayitSilClick()
{
    if (!isLocked()) return false;
    const qint64 key = currentKey();
    if (key <= 0) return false;
    SiteLedger ledger(session().db, session().ctx, m_rights);
    if (const shell::RecordOutcome may = ledger.allows(shell::Right::SILME); !may.done()) {
        messages().warning(may.message);
        return false;
    }
    if (!messages().question(SiteLedger::kRemoveQuestion)) return false;
    shell::RecordOutcome outcome;
    if (!guarded([&] { outcome = ledger.remove(key); })) return false;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    listele();
    return true;
}

bool Tfrm_santiyehareket::CariAraClick()
{
    if (isLocked()) return false;
    std::optional<QStringList> card;
    if (pickAccount) {
        card = pickAccount();
    } else if (const auto chosen = accounts::pickAccount(session(), messages(), this)) {
        card = QStringList{chosen->carikod, chosen->firmaAdi, chosen->row.text(QStringLiteral("ILGILI")),
                           chosen->row.text(QStringLiteral("MUHASEBEKODU"))};
    }
    if (!card || card->size() < 4) return false;
    m_row.set(QStringLiteral("CARIKOD"), card->at(0));
    m_row.set(QStringLiteral("CARIUNVAN"), card->at(1));
    m_row.set(QStringLiteral("OZELKOD2"), card->at(2));
    m_row.set(QStringLiteral("MUHASEBEKODU"), card->at(3));
    edt_carikod->setText(card->at(0));
    edt_cariunvan->setText(card->at(1));
    edt_ozelkod2->setText(card->at(2));
    edt_evrakno->setFocus();
    return true;
}

bool Tfrm_santiyehareket::SantiyeAraClick()
{
    if (isLocked()) return false;
    const std::optional<SiteChoice> site = pickSite ? pickSite() : contracts::pickSite(session(), messages(), this);
    if (!site) return false;
    SiteMovementPosting::chooseSite(m_row, *site);
    edt_projeno->setText(site->PROJENO);
    edt_projeadi->setText(site->PROJEADI);
    edt_santiyeturu->setText(site->SANTIYETURU);
    edt_evrakno->setFocus();
    return true;
}

bool Tfrm_santiyehareket::distinctPick(const QString& column)
{
    if (isLocked() || !pickDistinctValue) return false;
    const std::optional<QString> value = pickDistinctValue(QStringLiteral("SANTIYEHAREKET"), column);
    if (!value) return false;
    m_row.set(column, *value);
    if (column == QLatin1String("EVRAKTURU")) cbx_evrakturu->setCurrentText(*value);
    if (column == QLatin1String("EKACIKLAMA")) edt_ekaciklama->setText(*value);
    if (column == QLatin1String("SANTIYETURU")) edt_santiyeturu->setText(*value);
    if (column == QLatin1String("OZELKOD1")) edt_ozelkod1->setText(*value);
    if (column == QLatin1String("OZELKOD2")) edt_ozelkod2->setText(*value);
    return true;
}

}  // namespace nor::contracts
