#pragma once

#include "platform/widgets/KwbDialog.h"

#include <QString>

class EntryEnvironment;

// "Aktuelles Datum einfügen" (dialog 365): today's date for box 54, after the place of
// signing. The place can be remembered for the next time (Settings\"ReuseDatumOrt" and
// Settings\"DatumOrt").
class CDlgEH_Default54 : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 365;
    static constexpr int PlaceId = 1000;
    static constexpr int RememberId = 1036;

    explicit CDlgEH_Default54(EntryEnvironment& environment, QWidget* parent = nullptr);

    // Out: "place, d.m.yyyy", or the date alone without a place.
    QString Result;
    QString Place;
    // 1: the place is kept for the next time.
    int RememberPlace = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    EntryEnvironment& m_environment;
};
