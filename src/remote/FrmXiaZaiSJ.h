#pragma once
// FrmXiaZaiSJ: the paper browser. A logged-in user lists the server's papers by
// category or only their own, as many as the level allows, and downloads the selected
// one; reviewers audit, reverse-audit, set a paper's level or price and delete it on the
// server. Every query after the first, every reviewer action and every download that
// reaches its summary starts a 10-second pause during which the queries and the
// download are closed.
#include "remote/PaperDownload.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace vx {

class ClickLabel;
class PaperGridModel;
struct BrowseQuery;

class FrmXiaZaiSJ : public QDialog {
    Q_OBJECT
public:
    explicit FrmXiaZaiSJ(QWidget* parent = nullptr);
    ~FrmXiaZaiSJ() override;

    // Refreshes the status labels: local papers of other owners, downloads left, the
    // user's level, coins and points.
    void ShowYongHuXinXi();
    // Starts (again) the 10-second pause.
    void StartYanShi();
    // One tick of the pause timer (every 1000 ms while it counts).
    void onTimerYanShi();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildInfoFrame();
    void load();
    // Lists query's rows and selects the row of keepPaper, or the first when it is not
    // listed; a failure shows its description and keeps the grid.
    bool runQuery(const BrowseQuery& query, const QString& keepPaper = QString());
    void onCategoryChosen(int index);
    void onOwnPapers();
    void onRefresh();
    void onAudit();
    void onReverseAudit();
    void onSetLevel();
    void onSetPrice();
    void onDelete();
    // The selected row's paper ID; empty (after M5) when no row is selected.
    QString selectedPaper() const;
    int currentRow() const;
    int level() const;
    // The review actions' common level test: the refusal and a disabled button below it.
    bool reviewerMay(int minimum, QPushButton* button, const QString& refusal);
    // A reviewer action: the level test, the selected paper, then action (its success
    // message, or no value on failure, which shows error); a success ends with a refresh.
    void review(int minimum, QPushButton* button, const QString& refusal, const QString& error,
                const std::function<std::optional<QString>(const QString&)>& action);
    void setQueriesEnabled(bool on);

    // The download (the click of Com下载数据) and its steps.
    void onDownload();
    void resetInfoLabels();
    void showPaperCounts(const DownloadCounts& counts);
    void showQuestionProgress(int n, const DownloadCounts& counts);
    void showSummary(const DownloadCounts& counts, int errors);
    // The user's server row read again (the coins after a charge) and the labels refreshed.
    void rereadCoins();
    void placeProgress(int left);

    PaperGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_comboDrop = nullptr;
    QPushButton* m_commandZiJi = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_com审核试卷 = nullptr;
    QPushButton* m_com反向审核 = nullptr;
    QComboBox* m_combo数字 = nullptr;
    QPushButton* m_com设置信誉度 = nullptr;
    QPushButton* m_com设置虚拟金 = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_com下载数据 = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QLabel* m_labelS0 = nullptr;
    QLabel* m_labelS1 = nullptr;
    QLabel* m_labelS2 = nullptr;
    QLabel* m_labelS3 = nullptr;
    QWidget* m_buttonBar = nullptr;
    QGroupBox* m_frameXinXi = nullptr;
    ClickLabel* m_labelCom = nullptr;
    QLabel* m_labXinXi[8] = {};
    QTimer* m_timerYanShi = nullptr;

    QString m_queryStatement;
    QVariantList m_queryValues;
    bool m_loading = false;
    int m_secondsLeft = 0;
    int m_progressStep = 0;
    int m_progressLeft = 0;
};

} // namespace vx
