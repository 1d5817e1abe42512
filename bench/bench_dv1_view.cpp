// F3 in the D.V.1 view, as the clerk presses it on the largest declaration: 254 pages with
// every amount of both columns typed, the editor on a continuation page with an amount just
// typed. Measured is the whole command: the typed text stored, every page calculated, the
// editor showing the normalised text and the page shown repainted at once. Goal: under 20 ms.

#include "forms/model/CDV1_Doc.h"
#include "forms/model/Dv1Geometry.h"
#include "forms/model/FormsEnvironment.h"
#include "forms/widgets/CDV1_View.h"
#include "forms/widgets/CKWBEditWindow_DV1.h"
#include "resources/CommandIds.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int Pages = 254;

class BenchEnvironment : public FormsEnvironment {
public:
    int helpContext() const override { return m_help; }
    void setHelpContext(int contextId) override { m_help = contextId; }
    int lastNewDocumentKind() const override { return m_kind; }
    void setLastNewDocumentKind(int kind) override { m_kind = kind; }
    FieldDefinitionsEH1& firstSheetDefinitions() override { return m_eh1; }
    FieldDefinitionsEH2& sheetDefinitions() override { return m_eh2; }
    int profileInt(const QString&, const QString&, int defaultValue) const override { return defaultValue; }
    QString profileString(const QString&, const QString&, const QString& defaultValue) const override
    {
        return defaultValue;
    }
    bool writeProfileInt(const QString&, const QString&, int) override { return false; }
    bool writeProfileString(const QString&, const QString&, const QString&) override { return false; }

private:
    int m_help = 100;
    int m_kind = 0;
    FieldDefinitionsEH1 m_eh1{};
    FieldDefinitionsEH2 m_eh2{};
};

void PressF3(benchmark::State& state)
{
    BenchEnvironment environment;
    CDV1_Doc document{environment};
    document.OnNewDocument();
    for (int page = 3; page <= Pages; ++page)
        document.AddPage();
    CKqEditWindow& store = document.FieldStore();
    for (int row = 2; row <= Pages; ++row)
        for (int field = 0; field <= Dv1Field::LastEnterablePageField; ++field)
            if (!Dv1Field::IsPageTextField(field))
                store.SetFieldText(field, QStringLiteral("%1.%2,%3").arg(row).arg(100 + field).arg(field % 100), row);

    CDV1_View view(environment);
    view.setDocument(&document);
    view.resize(1200, 900);
    view.OnInitialUpdate();
    view.show();
    // The editor is made by the first paint of the shown window.
    for (int round = 0; round < 1000 && !view.editWindow(); ++round) {
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
    if (!view.editWindow()) {
        state.SkipWithError("the view was never painted");
        return;
    }
    view.OnCommand(Cmd::NextPage);
    view.GotoField(4, 2);
    for (auto _ : state) {
        view.editWindow()->setText(QStringLiteral("1234,5"));
        view.OnCommand(Cmd::Dv1PageCalculation);
    }
    state.counters["pages"] = Pages;
    view.setDocument(nullptr);
}
BENCHMARK(PressF3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir registry;
    if (qEnvironmentVariableIsEmpty("KWB_REGISTRY_DIR"))
        qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
