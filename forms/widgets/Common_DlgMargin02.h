#pragma once

#include "forms/model/FormPrintSettings.h"
#include "forms/model/FormsMessages.h"
#include "platform/widgets/KwbDialog.h"

#include <QDialog>
#include <QString>

#include <array>

class Common_DlgMargin02;
class QPushButton;
class QTabWidget;

// One page of the print-offset sheet (dialog 21114): a horizontal and a vertical offset in
// millimetres, moved in steps of 0.5 mm up to 20 mm either way, and the sheet's shared
// "do not show before printing" check box.
class Common_DlgMargin02_Page : public KwbDialog {
    Q_OBJECT
public:
    static constexpr int LeftId = 21128;
    static constexpr int RightId = 21129;
    static constexpr int UpId = 21130;
    static constexpr int DownId = 21131;
    static constexpr int NoShowId = 21003;
    static constexpr int HorzTextId = 21132;
    static constexpr int VertTextId = 21133;
    static constexpr float Limit = 20.0f;
    static constexpr float Step = 0.5f;

    explicit Common_DlgMargin02_Page(QWidget* parent = nullptr);

    // Millimetres: positive moves the printout right and down.
    float VertOffset = 0;
    float HorzOffset = 0;
    int NoShowBeforePrint = 0;
    QString HorzText;
    QString VertText;

    // The texts for the offsets.
    void UpdateTexts();
    static QString horizontalText(float h);
    static QString verticalText(float v);
    // One step towards minus or plus, held at the limit.
    static float stepMinus(float value);
    static float stepPlus(float value);

    // Whether the page holds changes not yet applied.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed);

    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

signals:
    void changed();

protected:
    bool OnCommand(int id) override;

private:
    bool m_changed = false;
};

// The print-offset sheet: two to six pages, one per kind of printed page, each with its
// offsets; the views fill it from their settings and store it back after OK. Offsets pass
// in and out in tenths of a millimetre; reading them back rounds to the nearest tenth, so
// that an OK without changes gives back exactly what was set.
class Common_DlgMargin02 : public QDialog {
    Q_OBJECT
public:
    static constexpr int MinPages = 2;
    static constexpr int MaxPages = 6;
    static constexpr int ApplyId = 12321;

    explicit Common_DlgMargin02(QWidget* parent = nullptr);
    ~Common_DlgMargin02() override;

    // Adds the pages with their titles and runs the sheet; KwbDialog::IdOk or IdCancel.
    int DoModal();

    virtual void SetPageCount(int count);
    virtual void SetCaption(const QString& caption);
    void SetPageTitle(int page, const QString& title);
    void SetNoShowBeforePrint(int value) { m_noShowBeforePrint = value; }
    int GetNoShowBeforePrint() const { return m_noShowBeforePrint; }
    // page 1 ... 6; tenths of a millimetre.
    void SetHorzOffset(int page, int tenths);
    int GetHorzOffset(int page) const;
    void SetVertOffset(int page, int tenths);
    int GetVertOffset(int page) const;
    // Both offsets of a page at once, as the settings hold them.
    void SetOffsets(int page, const FormPrintSettings::Offsets& offsets);
    FormPrintSettings::Offsets GetOffsets(int page) const;

#define KWB_MARGIN_PAGE_ACCESSORS(n)                                                                                   \
    void SetPageTitle##n(const QString& title)                                                                         \
    {                                                                                                                  \
        SetPageTitle(n, title);                                                                                        \
    }                                                                                                                  \
    void SetHorzOffset##n(int tenths)                                                                                  \
    {                                                                                                                  \
        SetHorzOffset(n, tenths);                                                                                      \
    }                                                                                                                  \
    int GetHorzOffset##n() const                                                                                       \
    {                                                                                                                  \
        return GetHorzOffset(n);                                                                                       \
    }                                                                                                                  \
    void SetVertOffset##n(int tenths)                                                                                  \
    {                                                                                                                  \
        SetVertOffset(n, tenths);                                                                                      \
    }                                                                                                                  \
    int GetVertOffset##n() const                                                                                       \
    {                                                                                                                  \
        return GetVertOffset(n);                                                                                       \
    }
    KWB_MARGIN_PAGE_ACCESSORS(1)
    KWB_MARGIN_PAGE_ACCESSORS(2)
    KWB_MARGIN_PAGE_ACCESSORS(3)
    KWB_MARGIN_PAGE_ACCESSORS(4)
    KWB_MARGIN_PAGE_ACCESSORS(5)
    KWB_MARGIN_PAGE_ACCESSORS(6)
#undef KWB_MARGIN_PAGE_ACCESSORS

    int pageCount() const
    {
        return m_pageCount;
    }
    QString caption() const
    {
        return m_caption;
    }
    QString pageTitle(int page) const;
    Common_DlgMargin02_Page* page(int page) const;
    QTabWidget* tabs() const
    {
        return m_tabs;
    }

    // Tenths of a millimetre as the pages hold them, and back to the nearest tenth.
    static float toMillimetres(int tenths)
    {
        return float(tenths) / 10.0f;
    }
    static int toTenths(float millimetres);

    void accept() override;
    void reject() override;

private:
    bool has(int page) const;
    void leavePage(int index);
    void enterPage(int index);
    void apply();

    int m_noShowBeforePrint = 0;
    int m_pageCount = 2;
    QString m_caption = FormsMessages::marginsCaption();
    std::array<QString, MaxPages> m_titles;
    std::array<Common_DlgMargin02_Page*, MaxPages> m_pages{};
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    int m_currentIndex = -1;
};
