#include "ledgerwindows.h"

#include "moduleopener.h"
#include "requests/ledgerrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gmuhasebe2.h"
#include "tfrm_hesapplani.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_muavinrapor.h"

namespace nor::ledger {

namespace {

StatementInputs inputsOf(const StatementRequest& r)
{
    return StatementInputs{r.fisno, r.yevmiyeno, r.fistarihi, r.hesapkodu};
}

/// Opens a window a ledger window asked for, over it, through the opener.
void openFrom(shell::ModuleOpener& opener, QWidget* parent, const QString& windowClass, const QString& hesapkodu)
{
    if (windowClass == StatementRequest::kWindowClass)
        opener.open(StatementRequest{{}, {}, {}, hesapkodu}, parent);
    else
        opener.open(shell::WindowRequest::to(windowClass), parent);
}

}  // namespace

void registerLedgerWindows(shell::ModuleOpener& opener)
{
    opener.registerWindow(
        QStringLiteral("Tfrm_kurtakibi"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_kurtakibi(r.session, r.messages, r.parent); },
        QStringLiteral("kurlar"));
    opener.registerWindow(
        QStringLiteral("Tfrm_hesapplani"),
        [](const shell::ModuleRequest& r) -> QDialog* { return new Tfrm_hesapplani(r.session, r.messages, r.parent); },
        QStringLiteral("hesapplani"));
    opener.registerWindow(
        VoucherRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_gmuhasebe1(r.session, r.messages, r.parent);
            w->startVoucher = r.input<VoucherRequest>().yevmiyeno;
            shell::ModuleOpener& opener = r.opener;
            w->openWindow = [&opener, w](const QString& cls, const QVariantHash& values) {
                openFrom(opener, w, cls, values.value(QStringLiteral("hesapkodu")).toString());
            };
            w->openQuickMenu = [&opener, w](const QString& key) { opener.OpenQuickMenuModule(key, w); };
            // A line's document opens in the window that keeps it, behind that window's gate.
            w->openSourceDocument = [&opener, w](const VoucherSource& source) {
                shell::SourceDocumentRequest request;
                request.evrakkayitno = source.evrakkayitno;
                request.carikod = source.hesapkodu;
                opener.open(shell::WindowRequest::to(source.windowClass, request), w);
            };
            return w;
        },
        QStringLiteral("gmuhasebe1"));
    opener.registerWindow(
        QStringLiteral("Tfrm_muavinrapor"),
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_muavinrapor(r.session, r.messages, r.parent);
            shell::ModuleOpener& opener = r.opener;
            w->openStatement = [&opener, w](const QString& hesapkodu) {
                openFrom(opener, w, StatementRequest::kWindowClass, hesapkodu);
            };
            return w;
        },
        QStringLiteral("gmuhasebe1"));
    opener.registerWindow(
        StatementRequest::kWindowClass,
        [](const shell::ModuleRequest& r) -> QDialog* {
            auto* w = new Tfrm_gmuhasebe2(r.session, r.messages, r.parent);
            w->inputs = inputsOf(r.input<StatementRequest>());
            return w;
        },
        QStringLiteral("gmuhasebe1"));
}

}  // namespace nor::ledger
