#include "paperwindow.h"

#include "accountpicker.h"
#include "cashbankpickers.h"
#include "companypicker.h"
#include "database.h"
#include "dataset.h"
#include "loginservice.h"
#include "messages.h"
#include "moneybalances.h"
#include "moneycards.h"
#include "moneyrows.h"
#include "moneyvoucher.h"
#include "paperstore.h"
#include "papervoucher.h"
#include "portfoliopickers.h"
#include "portfoliowords.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>

namespace nor::portfolio {
namespace {

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

shell::ModuleWindowDefinition PaperWindow::definitionFor(PaperType type)
{
    const bool cheque = type == PaperType::Cheque;
    shell::ModuleWindowDefinition d;
    d.moduleKey = PaperParameters::windowKey(type);
    d.windowKey = PaperParameters::windowKey(type);
    d.caption = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    d.parameters = PaperParameters::definitions(type);
    d.longParameterPositions = PaperParameters::longPositions(type);
    d.gridLayoutFile = cheque ? QStringLiteral("CEKTABLOAYAR.ini") : QStringLiteral("SENETTABLOAYAR.ini");
    d.gridLayoutNeedsFullRights = true;
    d.texts.locked = cheque ? QStringLiteral("ÇEK KİLİTLİ") : QStringLiteral("KAYIT KİLİTLİ");
    d.texts.open = cheque ? QStringLiteral("ÇEK DÜZENLE") : QStringLiteral("KAYIT DÜZENLE");
    d.texts.saveWhileLocked = cheque ? message::kChequeSaveLocked : message::kNoteSaveLocked;
    d.texts.rowLocked = cheque ? message::kChequeLocked : message::kNoteLocked;
    d.texts.saved = cheque ? message::kChequeSaved : message::kNoteSaved;
    return d;
}

PaperWindow::PaperWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                         PaperType type, QWidget* parent)
    : MoneyWindow(session, messages, std::move(definition), cashbank::MoneyParameters::Window::Cash, parent),
      m_type(type)
{
    askNumber = [this](const QString& label, int value) -> std::optional<int> {
        bool ok = false;
        const int n = QInputDialog::getInt(this, QStringLiteral("Prompt"), label, value, 0, 1000, 1, &ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    pickAccountParty = [this]() -> std::optional<ExitParty> {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("ÇIKIŞ İŞLEMİ YAPILACAK CARI ARAMA");
        const auto card = accounts::pickAccount(this->session(), this->messages(), this, request);
        if (!card) return std::nullopt;
        return ExitParty{card->carikod, card->firmaAdi, card->row.text(QStringLiteral("MUHASEBEKODU"))};
    };
    pickBankParty = [this]() -> std::optional<ExitParty> {
        const auto bank = cashbank::pickBankAccount(this->session(), this->messages(), this);
        if (!bank) return std::nullopt;
        return ExitParty{bank->code, bank->name, {}};
    };
    buildForm();
    buildCommands();
    takeCommand(Arama1, [this] { searchClick(); });
}

PaperWindow::~PaperWindow() = default;

PaperParameters PaperWindow::paperParameters() const
{
    QStringList values;
    for (int i = 1; i <= definition().parameters.size(); ++i) values << parameter(i);
    return PaperParameters(m_type, values);
}

QString PaperWindow::kindField() const
{
    return m_type == PaperType::Cheque ? field("CEKTURU") : field("SENETTURU");
}

void PaperWindow::buildForm()
{
    const bool cheque = m_type == PaperType::Cheque;
    addEdit(field("GIRISCARIKODU"), QStringLiteral("Cari Kod"), [this] { pickAccountClick(); });
    addEdit(field("GIRISCARIUNVAN"), QStringLiteral("Carı Ünvan"));
    addCombo(kindField(), cheque ? QStringLiteral("Çek Türü") : QStringLiteral("Senet Türü"),
             {words::kMusteri, words::kFirma});
    addEdit(field("BORCLUSU"), QStringLiteral("Borclusu"));
    if (cheque) {
        addCombo(field("KENDICIRO"), QStringLiteral("Kendi / Ciro"), {words::kKendi, words::kCiroOwner});
        addEdit(field("BANKA"), QStringLiteral("Banka"));
        addEdit(field("SUBE"), QStringLiteral("Şube"));
        addEdit(field("HESAPNO"), QStringLiteral("Hesap No"));
        addEdit(field("CEKNO"), QStringLiteral("Çek No"));
    } else {
        addEdit(field("SENETNO"), QStringLiteral("Senet No"));
        addEdit(field("SENETSAYISI"), QStringLiteral("Senet Adeti"));
        addEdit(field("TUTAR"), QStringLiteral("Kısmı Ödeme"));
        addEdit(field("KISMIODEMETARIHI"), QStringLiteral("Kısmı Ö.Tarihi"));
        addEdit(field("TEL"), QStringLiteral("Tel"));
        addEdit(field("ADRES"), QStringLiteral("Adres"));
    }
    addEdit(field("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"));
    addEdit(field("TARIHI"), QStringLiteral("Vade Tarihi"));
    addEdit(field("VADELITUTAR"), cheque ? QStringLiteral("Çek Tutarı") : QStringLiteral("Senet Tutarı"));
    addCombo(field("PARABIRIMI"), QStringLiteral("Para Birimi"),
             {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    addEdit(field("ACIKLAMA"), QStringLiteral("Acıklama"));
    addEdit(field("OZELKOD1"), QStringLiteral("Özel Kod"));
    addEdit(field("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"));
    addCombo(field("KILIT"), QStringLiteral("Kayıt Kilidi "), {words::kNo, words::kYes});
    addCombo(field("ODEMEDURUMU"), cheque ? QStringLiteral("Çek Durumu") : QStringLiteral("Senet Durumu"),
             words::states());
    addCombo(field("CIKISTURU"), QStringLiteral("Çikiş Türü"),
             cheque ? QStringList{QString(), words::kCiro, words::kBanka, words::kKredi}
                    : QStringList{QString(), words::kBanka, words::kCiro, words::kTeminat});
    addEdit(field("CIKISTARIHI"), QStringLiteral("Çikiş Tarihi"));
    addEdit(field("CIKISCARIKODU"), QStringLiteral("Çikiş Carı / Banka Kodu"), [this] { pickExitPartyClick(); });
    addEdit(field("CIKISCARIUNVAN"), QStringLiteral("Çikis Cari / Banka Unvan"));
    addEdit(field("CIKISACIKLAMA"), QStringLiteral("Çıkış Acıklama"));
    addEdit(field("KASAADI"), QStringLiteral("Kasa"), [this] { pickBoxClick(); });
    if (!cheque) addEdit(field("TAHSILDAR"), QStringLiteral("Tahsildar"));
    addTick(field("ODEMEPLANI"), QStringLiteral("Ödeme Planına İşle"));
    if (!cheque) addTick(field("SERIYAP"), QStringLiteral("Seri Yap"));
    for (const char* readOnly : {"GIRISCARIUNVAN", "CIKISCARIUNVAN", "KASAADI"})
        if (auto* e = qobject_cast<QLineEdit*>(box(field(readOnly)))) e->setReadOnly(true);
    addCommandButtons();
}

void PaperWindow::buildCommands()
{
    const bool cheque = m_type == PaperType::Cheque;
    auto add = [this](const QString& caption, const char* name, std::function<void()> slot,
                      const QKeySequence& key = {}) {
        QAction* a = Islemler1->addAction(caption, this, std::move(slot));
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
    };
    add(
        cheque ? QStringLiteral("Tahsil Et / Ödesini Yap") : QStringLiteral("Tahsil Et / Ödeme Yap"), "ahsilEt1",
        [this] { collectClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T));
    add(cheque ? QStringLiteral("Çeki Bankadan Tahsil Et / Öde") : QStringLiteral("Bankadan Tahsil Et / Ödeme Yap"),
        "BankadanTahsilEt1", [this] { bankCollectClick(); });
    add(cheque ? QStringLiteral("Çeke Ciro İşlemi Yap") : QStringLiteral("Senede Ciro İşlemi Yap"), "CiroIslemiYap1",
        [this] { endorseClick(); });
    add(cheque ? QStringLiteral("Çeki Bankaya Takasa Ver") : QStringLiteral("Senedi Bankaya Verme İşlemi Yap"),
        "BankayaVer1", [this] { giveToBankClick(); });
    add(cheque ? QStringLiteral("Çıkış / Tahsil İşlemini Temizle") : QStringLiteral("Çıkış İşlemini Temizle"),
        "kleminiTemizle1", [this] { clearExitClick(); });
    add(cheque ? QStringLiteral("Tablodaki Çekleri  Tahsil  Et") : QStringLiteral("Ekrandakı Tüm  Senetleri Tahsil Et"),
        "TumunuTahsilEt1", [this] { collectAllClick(); });
    add(
        cheque ? QStringLiteral("Seri Çek Oluştur") : QStringLiteral("Seri Senet Oluştur"), "SeriOlustur1",
        [this] { seriesClick(); }, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    add(QStringLiteral("Kopyasını Oluştur"), "KopyasiniOlustur1", [this] { copyClick(); });
    if (cheque)
        add(QStringLiteral("Çeki Farklı Şirkete Kopyala"), "FarkliSirketeKopyala1", [this] { copyToCompanyClick(); });
    // The other money windows, through the quick menu.
    const QList<std::tuple<QString, QString, Qt::Key>> quick{
        {QStringLiteral("Kasa"), QStringLiteral("kasa"), Qt::Key_F7},
        {cheque ? QStringLiteral("Senet") : QStringLiteral("Çek"),
         cheque ? QStringLiteral("senet") : QStringLiteral("cek"), cheque ? Qt::Key_F9 : Qt::Key_F8},
        {QStringLiteral("Banka"), QStringLiteral("banka"), Qt::Key_F10}};
    for (const auto& [caption, key, shortcut] : quick) {
        QAction* a = Diger1->addAction(caption, this, [this, key = key] { openQuickMenu(key); });
        a->setShortcut(QKeySequence(shortcut));
    }
    if (!cheque) {
        add(QStringLiteral("Kalan Senet Tutarını Tahsil Et"), "KalanSenetTutarnTahsilEt1",
            [this] { collectRestClick(); });
        add(QStringLiteral("Senetleri Yeniden Organize Et"), "SenetleriYenidenOrganizeEt1",
            [this] { reorganiseClick(); });
    }
}

PaperRules PaperWindow::rules()
{
    Database& db = session().db;
    return PaperRules(db, db.defaultTransaction(), context(), m_type, rights());
}

std::optional<Paper> PaperWindow::stored(qint64 key)
{
    Database& db = session().db;
    return PaperStore(db, db.defaultTransaction(), m_type).read(session().ctx.aktifsirketkodu, key);
}

columns::ListStatement PaperWindow::listStatement() const
{
    const QString own = ownRecordsOnly() ? const_cast<PaperWindow*>(this)->session().ctx.kullanici : QString();
    const QDate today = m_account.isEmpty() && paperParameters().todayOnly() ? QDate::currentDate() : QDate();
    return PaperStore::list(m_type, context().company, own, today, m_account);
}

std::optional<columns::ListStatement> PaperWindow::rowStatement(qint64 key) const
{
    const QString own = ownRecordsOnly() ? const_cast<PaperWindow*>(this)->session().ctx.kullanici : QString();
    return PaperStore::single(m_type, context().company, own, key);
}

void PaperWindow::clearForNew()
{
    const PaperParameters p = paperParameters();
    for (const QString& f : {QStringLiteral("GIRISCARIKODU"),
                             QStringLiteral("GIRISCARIUNVAN"),
                             QStringLiteral("BORCLUSU"),
                             QStringLiteral("BANKA"),
                             QStringLiteral("SUBE"),
                             QStringLiteral("HESAPNO"),
                             QStringLiteral("CEKNO"),
                             QStringLiteral("SENETNO"),
                             QStringLiteral("TEL"),
                             QStringLiteral("ADRES"),
                             QStringLiteral("KISMIODEMETARIHI"),
                             QStringLiteral("TARIHI"),
                             QStringLiteral("ACIKLAMA"),
                             QStringLiteral("OZELKOD1"),
                             QStringLiteral("MUHASEBEKODU"),
                             QStringLiteral("CIKISTARIHI"),
                             QStringLiteral("CIKISCARIKODU"),
                             QStringLiteral("CIKISCARIUNVAN"),
                             QStringLiteral("CIKISACIKLAMA"),
                             QStringLiteral("CIKISTURU")})
        setText(f, {});
    setText(kindField(), p.kind());
    setText(field("PARABIRIMI"), p.currency());
    setText(field("KILIT"), words::kNo);
    setText(field("ODEMEDURUMU"), words::kPortfoy);
    setText(field("KENDICIRO"), words::kKendi);
    setNumber(field("VADELITUTAR"), 0.0);
    setDate(field("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    setText(field("ODEMEPLANI"), words::kNo);
    if (m_type == PaperType::Note) {
        setNumber(field("TUTAR"), 0.0);
        setText(field("BORCLUSU"), words::kAyni);
        setText(field("SENETSAYISI"), p.setSize() + p.separator() + QStringLiteral("1"));
        setText(field("ACIKLAMA"), p.noteDescription());
        setText(field("TAHSILDAR"), p.collector());
        setText(field("SERIYAP"), words::kNo);
    }
    lbl_bakiye->clear();
}

void PaperWindow::showRow(qint64 key)
{
    const std::optional<Paper> found = stored(key);
    if (!found) return;
    const Paper& p = *found;
    setText(field("GIRISCARIKODU"), p.giriscarikodu);
    setText(field("GIRISCARIUNVAN"), p.giriscariunvan);
    setText(kindField(), p.tur);
    setText(field("BORCLUSU"), p.borclusu);
    setText(field("KENDICIRO"), p.kendiciro);
    setText(field("BANKA"), p.banka);
    setText(field("SUBE"), p.sube);
    setText(field("HESAPNO"), p.hesapno);
    setText(field("CEKNO"), p.cekno);
    setText(field("SENETNO"), p.senetno);
    setText(field("SENETSAYISI"), p.senetsayisi);
    setNumber(field("TUTAR"), p.tutar);
    setDate(field("KISMIODEMETARIHI"), p.kismiodemetarihi);
    setText(field("TEL"), p.tel);
    setText(field("ADRES"), p.adres);
    setDate(field("ISLEMTARIHI"), p.islemtarihi);
    setDate(field("TARIHI"), p.tarihi);
    setNumber(field("VADELITUTAR"), p.vadelitutar);
    setText(field("PARABIRIMI"), p.parabirimi);
    setText(field("ACIKLAMA"), p.aciklama);
    setText(field("OZELKOD1"), p.ozelkod1);
    setText(field("MUHASEBEKODU"), p.muhasebekodu);
    setText(field("KILIT"), p.kilit.isEmpty() ? words::kNo : p.kilit);
    setText(field("ODEMEDURUMU"), p.odemedurumu);
    setText(field("CIKISTURU"), p.cikisturu);
    setDate(field("CIKISTARIHI"), p.cikistarihi);
    setText(field("CIKISCARIKODU"), p.cikiscarikodu);
    setText(field("CIKISCARIUNVAN"), p.cikiscariunvan);
    setText(field("CIKISACIKLAMA"), p.cikisaciklama);
    setText(field("TAHSILDAR"), p.tahsildar);
    setText(field("ODEMEPLANI"), words::kNo);
    setText(field("SERIYAP"), words::kNo);
}

Paper PaperWindow::formPaper()
{
    Paper p;
    p.type = m_type;
    if (mode() != Mode::Inserting && currentKey() != 0)
        if (const std::optional<Paper> old = stored(currentKey())) p = *old;
    if (mode() == Mode::Inserting) {
        p.kayitno = 0;
        p.cekdurumu = words::kYeniCek;
        // The day's rates of the login are the new paper's rates.
        if (session().ctx.dolarkuru != 0.0) p.usdkuru = session().ctx.dolarkuru;
        if (session().ctx.eurokuru != 0.0) p.eurokuru = session().ctx.eurokuru;
    }
    p.giriscarikodu = text(field("GIRISCARIKODU"));
    p.giriscariunvan = text(field("GIRISCARIUNVAN"));
    p.tur = text(kindField());
    p.borclusu = text(field("BORCLUSU"));
    p.islemtarihi = date(field("ISLEMTARIHI"));
    p.tarihi = date(field("TARIHI"));
    p.vadelitutar = number(field("VADELITUTAR")).value_or(0.0);
    p.parabirimi = text(field("PARABIRIMI"));
    p.aciklama = text(field("ACIKLAMA"));
    p.ozelkod1 = text(field("OZELKOD1"));
    p.muhasebekodu = text(field("MUHASEBEKODU"));
    p.kilit = text(field("KILIT"));
    p.odemedurumu = text(field("ODEMEDURUMU"));
    p.cikisturu = text(field("CIKISTURU"));
    p.cikistarihi = date(field("CIKISTARIHI"));
    p.cikiscarikodu = text(field("CIKISCARIKODU"));
    p.cikiscariunvan = text(field("CIKISCARIUNVAN"));
    p.cikisaciklama = text(field("CIKISACIKLAMA"));
    if (m_type == PaperType::Cheque) {
        p.kendiciro = text(field("KENDICIRO"));
        p.banka = text(field("BANKA"));
        p.sube = text(field("SUBE"));
        p.hesapno = text(field("HESAPNO"));
        p.cekno = text(field("CEKNO"));
    } else {
        p.senetno = text(field("SENETNO"));
        p.senetsayisi = text(field("SENETSAYISI"));
        p.tutar = number(field("TUTAR")).value_or(0.0);
        p.kismiodemetarihi = date(field("KISMIODEMETARIHI"));
        p.tel = text(field("TEL"));
        p.adres = text(field("ADRES"));
        p.tahsildar = text(field("TAHSILDAR"));
    }
    return p;
}

std::optional<QString> PaperWindow::changeRefusal()
{
    if (!rights().has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    std::optional<QString> refusal;
    guarded([&] {
        if (const std::optional<Paper> p = stored(currentKey())) refusal = rules().changeRefusal(*p);
    });
    return refusal;
}

std::optional<QString> PaperWindow::deleteRefusal()
{
    std::optional<QString> refusal;
    guarded([&] {
        if (const std::optional<Paper> p = stored(currentKey())) refusal = rules().deleteRefusal(*p);
    });
    return refusal;
}

std::optional<qint64> PaperWindow::saveForm()
{
    Paper p = formPaper();
    bool ok = true;
    if (!text(field("VADELITUTAR")).isEmpty()) number(field("VADELITUTAR"), &ok);
    if (!ok) throw cashbank::MoneyRefusal({{QStringLiteral("Tutar Sayı Olmalı"), field("VADELITUTAR")}});
    const PaperParameters params = paperParameters();
    // "Seri Yap": the set size is typed into "Senet Adeti"; the note becomes its first.
    std::optional<int> seriesTotal;
    if (m_type == PaperType::Note && text(field("SERIYAP")) == words::kYes) {
        bool whole = false;
        const int total = p.senetsayisi.section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0).toInt(&whole);
        if (!whole || total < 1)
            throw cashbank::MoneyRefusal({{QStringLiteral("Senet Adeti Sayı Olmalı"), field("SENETSAYISI")}});
        seriesTotal = total;
    }
    PaperSaveOptions options;
    options.box = m_box;
    PaperRules r = rules();
    const PaperSaveResult saved = r.save(p, params.blackList(), options);
    // The plan's outcome is told, as the status bar shows the save's own text.
    if (text(field("ODEMEPLANI")) == words::kYes) messages().information(r.writePlanRow(p));
    tell(saved);
    if (seriesTotal && *seriesTotal > 1) {
        r.noteSeries(saved.kayitno, *seriesTotal, params.separator());
        showBalance(p.giriscarikodu);
    }
    if (params.ledgerVoucher()) writeVoucher(p, params);
    return saved.kayitno;
}

void PaperWindow::writeVoucher(const Paper& p, const PaperParameters& params)
{
    const PaperAccounts accounts{params.customerAccount(), params.companyAccount()};
    if (const std::optional<QString> refusal = PaperVoucher::refusal(m_type, accounts)) {
        messages().warning(*refusal);
        return;
    }
    if (!messages().question(cashbank::MoneyVoucher::kQuestion)) return;
    Database& db = session().db;
    // The paper is saved whatever becomes of its voucher; a refused voucher is told.
    guarded([&] { PaperVoucher(db, db.defaultTransaction(), context(), m_type).write(p, accounts); });
}

void PaperWindow::tell(const PaperSaveResult& result)
{
    for (const QString& notice : result.notices) messages().information(notice);
    if (result.account) lbl_bakiye->setText(result.account->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
}

void PaperWindow::removeRow(qint64 key)
{
    rules().remove(key);
}

std::unique_ptr<cashbank::MoneyPrint> PaperWindow::preparePrint(qint64)
{
    return nullptr;
}

QString PaperWindow::saveQuestion() const
{
    return m_type == PaperType::Cheque ? message::kChequeSaveQuestion : message::kNoteSaveQuestion;
}

QString PaperWindow::saveWhileLocked() const
{
    return definition().texts.saveWhileLocked;
}

QString PaperWindow::savedText() const
{
    return definition().texts.saved;
}

bool PaperWindow::showKey(qint64 kayitno)
{
    if (!stored(kayitno)) return false;
    reloadList(kayitno);
    return listKey() == kayitno;
}

void PaperWindow::showAccount(const QString& carikod, const QString& cariunvan)
{
    m_account = carikod;
    m_accountTitle = cariunvan;
    reloadList();
}

bool PaperWindow::yeniClick()
{
    if (!MoneyWindow::yeniClick()) return false;
    if (!m_account.isEmpty() && !m_accountTitle.isEmpty()) {
        setText(field("GIRISCARIKODU"), m_account);
        setText(field("GIRISCARIUNVAN"), m_accountTitle);
        setText(field("BORCLUSU"), m_type == PaperType::Cheque ? m_accountTitle : words::kAyni);
    }
    return true;
}

void PaperWindow::showBalance(const QString& carikod)
{
    Database& db = session().db;
    const std::optional<accounts::CardBalance> balance =
        cashbank::MoneyBalances(db, db.defaultTransaction(), context()).refreshAccounts({}, carikod, {});
    if (balance) lbl_bakiye->setText(balance->statusPanels().mid(1, 4).join(QStringLiteral("   ")));
}

bool PaperWindow::newForAccount(const QString& carikod, const QString& cariunvan)
{
    if (!yeniClick()) return false;
    setText(field("GIRISCARIKODU"), carikod);
    setText(field("GIRISCARIUNVAN"), cariunvan);
    setText(field("BORCLUSU"), m_type == PaperType::Cheque ? cariunvan : words::kAyni);
    return true;
}

bool PaperWindow::onShown(const std::function<std::optional<PaperSaveResult>(qint64)>& step, const QString& done)
{
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    const qint64 key = currentKey();
    std::optional<PaperSaveResult> result;
    if (!guarded([&] { result = step(key); }) || !result) return false;
    reloadList(key);
    tell(*result);
    statusBar->showMessage(done.isEmpty() ? savedText() : done);
    return true;
}

bool PaperWindow::collectClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (cheque && !frame().require(shell::Right::EKISLEMYAP)) return false;
    if (!cheque && !frame().require(shell::Right::DEGISTIRME)) return false;
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    if (const std::optional<Paper> p = stored(currentKey()))
        if (const auto refusal = rules().collectRefusal(*p)) {
            messages().warning(*refusal);
            return false;
        }
    if (!messages().question(cheque ? QStringLiteral("Bu Çeki TAHSİL Etmek İstiyor musunuz ? ")
                                    : QStringLiteral("Bu Senedi TAHSİL Etmek İstiyor musunuz ? ")))
        return false;
    const QString collector = session().ctx.adsoyad;
    return onShown([&](qint64 key) { return rules().collect(key, m_box, collector); });
}

bool PaperWindow::bankCollectClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (!frame().require(cheque ? shell::Right::EKISLEMYAP : shell::Right::DEGISTIRME)) return false;
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    if (const auto refusal = rules().bankCollectRefusal(*p)) {
        messages().warning(*refusal);
        return false;
    }
    if (!messages().question(cheque ? QStringLiteral("Bu Çeki Bankadan TAHSİL Etmek İstiyor musunuz ? ")
                                    : QStringLiteral("Bu Senedi Bankadan TAHSİL Etmek İstiyor musunuz ? ")))
        return false;
    if (p->cikisturu == words::kBanka) return bankCollectThrough(std::nullopt);
    const std::optional<ExitParty> bank = pickBankParty();
    if (!bank) return false;
    return bankCollectThrough(bank);
}

bool PaperWindow::bankCollectThrough(const std::optional<ExitParty>& bank)
{
    return onShown([&](qint64 key) { return rules().bankCollect(key, bank); });
}

bool PaperWindow::endorseClick()
{
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    if (const auto refusal = rules().endorseRefusal(*p)) {
        messages().warning(*refusal);
        return false;
    }
    return endorseTo(pickAccountParty());
}

bool PaperWindow::endorseTo(const std::optional<ExitParty>& account)
{
    return onShown([&](qint64 key) { return rules().endorse(key, account); },
                   m_type == PaperType::Cheque ? message::kEndorsedCheque : message::kEndorsedNote);
}

bool PaperWindow::giveToBankClick()
{
    if (!frame().require(shell::Right::EKISLEMYAP)) return false;
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    return giveToBank(pickBankParty());
}

bool PaperWindow::giveToBank(const std::optional<ExitParty>& bank)
{
    return onShown([&](qint64 key) { return rules().giveToBank(key, bank); },
                   m_type == PaperType::Cheque ? message::kChequeToBank : message::kNoteSaved);
}

bool PaperWindow::clearExitClick()
{
    if (!frame().require(shell::Right::EKISLEMYAP) || !frame().require(shell::Right::DEGISTIRME)) return false;
    return onShown([&](qint64 key) { return rules().clearExit(key); });
}

QList<qint64> PaperWindow::listedKeysFromCurrent()
{
    QList<qint64> keys;
    Dataset& ds = dataset();
    if (!ds.isOpen()) return keys;
    const int from = std::max(ds.currentRow(), 0);
    ds.fetchAll();
    const int column = ds.fieldIndex(QStringLiteral("KAYITNO"));
    for (int row = from; row < ds.rowCount(); ++row) keys << ds.value(row, column).toLongLong();
    return keys;
}

bool PaperWindow::collectAllClick()
{
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    if (mode() != Mode::Locked) return false;
    const QList<qint64> keys = listedKeysFromCurrent();
    if (keys.isEmpty()) return false;
    BulkOutcome outcome;
    const bool ran = guarded([&] { outcome = rules().collectAll(keys, m_box); });
    reloadList(keys.first());
    if (outcome.stoppedBy) messages().warning(*outcome.stoppedBy);
    statusBar->showMessage(QStringLiteral("%1 Kayıt Tahsil Edildi").arg(outcome.done));
    return ran && !outcome.stoppedBy;
}

bool PaperWindow::seriesClick()
{
    const bool cheque = m_type == PaperType::Cheque;
    if (!frame().require(cheque ? shell::Right::EKISLEMYAP : shell::Right::OZELYETKI1)) return false;
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    const std::optional<int> count =
        askNumber(cheque ? QStringLiteral("Çek Sayısını Giriniz") : QStringLiteral("Senet Sayısını Giriniz"), 1);
    if (!count || *count < 1) return false;
    const qint64 key = currentKey();
    const QString separator = paperParameters().separator();
    if (!guarded([&] {
            if (cheque)
                rules().chequeSeries(key, *count);
            else
                rules().noteSeries(key, *count + 1, separator);
            if (const std::optional<Paper> p = stored(key)) showBalance(p->giriscarikodu);
        }))
        return false;
    reloadList(key);
    return true;
}

bool PaperWindow::copyClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    if (mode() != Mode::Locked) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    const std::optional<Paper> source = stored(currentKey());
    if (!source) return false;
    if (!yeniClick()) return false;
    showRow(source->kayitno);
    messages().information(
        QStringLiteral("Kaydın Kopyası Oluşturuldu.Gerekli Değiştirmeleri Yapmayı "
                       "Unutmayınız.Sonrasında Kaydete Basarak İşlemi Tamamlayınız"));
    return true;
}

bool PaperWindow::searchClick()
{
    if (mode() != Mode::Locked) return false;
    const std::optional<qint64> key = pickPaper(session(), messages(), this, m_type);
    return key && showKey(*key);
}

bool PaperWindow::copyToCompanyClick()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    if (mode() != Mode::Locked || currentKey() == 0) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    Database& db = session().db;
    QList<shell::CompanyRecord> offered;
    if (!guarded([&] { offered = shell::LoginService(db, db.defaultTransaction()).companies(); })) return false;
    const std::optional<shell::CompanyRecord> picked = admin::pickCompany(session(), messages(), this, offered);
    return picked && copyToCompany(picked->code);
}

bool PaperWindow::copyToCompany(const QString& company)
{
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    Database& db = session().db;
    shell::LoginContext there = session().ctx;
    there.aktifsirketkodu = company;
    std::optional<qint64> copied;
    const qint64 key = currentKey();
    if (!guarded([&] {
            const shell::Rights rights =
                shell::RightsService(db, db.defaultTransaction()).load(there, definition().moduleKey);
            copied = rules().copyToCompany(key, company, rights);
        }))
        return false;
    if (!copied) return false;
    messages().information(QStringLiteral("Kaydın Kopyası ") + company +
                           QStringLiteral(" Şirketinde Oluşturuldu.Carisine Girmesi için Kopyalanan Şirkette "
                                          "Değiştir/Kaydet İşlemi Yapın."));
    return true;
}

bool PaperWindow::collectRestClick()
{
    if (!frame().require(shell::Right::EKISLEMYAP) || !frame().require(shell::Right::DEGISTIRME)) return false;
    const QString collector = session().ctx.adsoyad;
    return onShown([&](qint64 key) -> std::optional<PaperSaveResult> {
        Paper p = rules().stored(key);
        if (p.tutar <= 0.0) return std::nullopt;
        return rules().collect(key, m_box, collector);
    });
}

bool PaperWindow::reorganiseClick()
{
    if (mode() != Mode::Locked || currentKey() == 0) return false;
    const std::optional<Paper> p = stored(currentKey());
    if (!p) return false;
    const std::optional<int> day = askNumber(QStringLiteral("Senetler Ayın Hangi Gününde Ödenmek İsterniyor "), 1);
    if (!day) return false;
    if (!guarded([&] { rules().reorganise(p->giriscarikodu, *day); })) return false;
    reloadList();
    messages().information(message::kReorganised);
    return true;
}

void PaperWindow::pickAccountClick()
{
    if (mode() == Mode::Locked) return;
    accounts::AccountPickRequest request;
    request.carikod = text(field("GIRISCARIKODU"));
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session(), messages(), this, request);
    if (!card) return;
    setText(field("GIRISCARIKODU"), card->carikod);
    setText(field("GIRISCARIUNVAN"), card->firmaAdi);
    if (m_type == PaperType::Cheque) setText(field("BORCLUSU"), card->firmaAdi);
    setText(field("OZELKOD1"), card->row.text(QStringLiteral("OZELKOD1")));
    setText(field("MUHASEBEKODU"), card->row.text(QStringLiteral("MUHASEBEKODU")));
}

void PaperWindow::pickExitPartyClick()
{
    if (mode() == Mode::Locked) return;
    const bool toAccount = text(field("CIKISTURU")) == words::kCiro;
    const std::optional<ExitParty> party = toAccount ? pickAccountParty() : pickBankParty();
    if (!party) return;
    setText(field("CIKISCARIKODU"), party->code);
    setText(field("CIKISCARIUNVAN"), party->name);
    if (toAccount) setDate(field("CIKISTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void PaperWindow::pickBoxClick()
{
    const std::optional<cashbank::MoneyCardPick> picked = cashbank::pickBox(session(), messages(), this);
    if (!picked) return;
    m_box = {picked->code, picked->name, picked->currency};
    setText(field("KASAADI"), picked->name);
}

}  // namespace nor::portfolio
