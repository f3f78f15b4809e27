#pragma once
// FrmShiJuanUp: the upload of a local paper with its questions to the server. It lists
// the local papers the user may upload (own papers below level 8, every paper from
// level 8), shows the user's papers on the server and how many more the level allows,
// and uploads the selected paper: checks, confirmation, the paper row, then each
// question under an ID reserved on the server, with a running report.
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QWidget;

namespace vx {

class ClickLabel;
struct UploadCounters;
namespace db {
class DbConnection;
}

class FrmShiJuanUp : public QDialog {
    Q_OBJECT
public:
    explicit FrmShiJuanUp(QWidget* parent = nullptr);
    ~FrmShiJuanUp() override;

    // Fills LabelS1 (the user's papers on the server), LabelS2 (level x 10 minus them)
    // and LabelS3 (ID, level, coins and points of the server's copy of the user).
    void ShowYongHuXinXi();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildReport();
    void load();
    // (Re)reads the grid's rows; false with the model left empty on failure.
    bool openGrid();
    void onRefresh();
    // The upload of the selected paper (FrmShiJuanUpUpload.cpp).
    void onUpload();
    void uploadChecked(const QString& paperId, const QString& paperName, const QString& paperOwner);
    // The report lines and the progress line for question i of total.
    void showCounters(const UploadCounters& c);
    void showProgress(int i, int total);
    // After a failure the server undid the whole upload: the report shows that
    // (FrmShiJuanUpUpload.cpp).
    void showUndone(const QString& paperId);
    void moveProgress(int leftTwips);
    QString cell(int column) const;

    // The progress line's design place in the report frame, in twips.
    static constexpr int kProgressLeft = 240;
    static constexpr int kProgressTop = 3660;
    static constexpr int kProgressWidth = 3800;

    QLabel* m_labelS1 = nullptr;
    QLabel* m_labelS2 = nullptr;
    QLabel* m_labelS3 = nullptr;
    QTableView* m_grid = nullptr;
    QSqlQueryModel* m_model = nullptr;
    std::unique_ptr<db::DbConnection> m_gridConn;
    QWidget* m_picButtons = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_refresh = nullptr;
    QWidget* m_frameXinXi = nullptr;
    QLabel* m_labXinXi[8] = {};
    ClickLabel* m_labelCom = nullptr;
    int m_progressLeft = 0;
    bool m_placed = false;
};

} // namespace vx
