#include "quickreportwindows.h"

#include "moduleopener.h"
#include "quickreports.h"
#include "reportdocument.h"
#include "reportpreviewwindow.h"

#include <QObject>

#include <memory>

namespace nor::shell {
namespace {

// Keeps a report and its rows alive as a child of the preview that shows them.
class RunKeeper : public QObject {
public:
    RunKeeper(std::unique_ptr<QuickReportRun> run, QObject* parent) : QObject(parent), m_run(std::move(run)) {}

private:
    std::unique_ptr<QuickReportRun> m_run;
};

}  // namespace

void registerQuickReports(ModuleOpener& opener)
{
    for (const QuickReportDef& d : QuickReports::all()) {
        const QuickReportKind kind = d.kind;
        opener.registerWindow(d.handler, [kind](const ModuleRequest& r) -> QDialog* {
            std::unique_ptr<QuickReportRun> run = QuickReports(r.session, r.messages).run(kind);
            if (!run) return nullptr;
            auto* preview = new ReportPreviewWindow(run->document, &run->report, r.messages, r.parent);
            preview->setObjectName(QStringLiteral("frReport1"));
            new RunKeeper(std::move(run), preview);
            if (QuickReports::readsWholeApart(kind)) {
                // An export before the preview has read every row reads them whole, in the
                // layout the preview shows; the pages keep their rows alive as long as they live.
                preview->setWholeDocument([session = r.session, &messages = r.messages,
                                           kind](const Report* shown) mutable -> std::shared_ptr<ReportDocument> {
                    std::shared_ptr<QuickReportRun> whole =
                        QuickReports(session, messages).run(kind, QuickReportReading::Whole);
                    if (!whole) return nullptr;
                    if (shown) {
                        whole->report.setLayout(shown->layout());
                        whole->document = whole->report.prepare();
                    }
                    return {whole, whole->document.get()};
                });
            }
            return preview;
        });
    }
}

}  // namespace nor::shell
