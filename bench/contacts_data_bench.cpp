// Benchmarks of the data layer on generated contacts: Open against a bare sqlite3 loop, Next,
// the QQ range search, Refresh, the peak memory of Open with photos, and the backup copy.
// See bench/README.md for how to run it and what each figure means.
#include "platform/data/connection.h"
#include "platform/data/contacts_database.h"
#include "platform/data/query.h"
#include "platform/os/error.h"
#include "platform/os/whole_file_copy.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// ---------------------------------------------------------------- generated contacts

// Bumped whenever the generator changes, so a cached file of an older generator is not reused.
constexpr int kGeneratorVersion = 2;
constexpr uint64_t kSeed = 20240501;
constexpr const char* kContactsStatement = "select  *  from 数据库 ";
constexpr const char* kQQRangeStatement = "select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)";
constexpr size_t kPhotoBytes = 1 << 20;
constexpr int kPhotoContacts = 2000;

// splitmix64: the same sequence on every platform and library, unlike std::*_distribution.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return uint32_t(((next() >> 32) * n) >> 32); }
    int between(int lo, int hi) { return lo + int(below(uint32_t(hi - lo + 1))); } // inclusive
    bool chance(int percent) { return below(100) < uint32_t(percent); }
    // Skewed towards the front of a list ordered by frequency.
    uint32_t skewed(uint32_t n) { return below(below(n) + 1); }
    template <class T, size_t N> const T& pick(const std::array<T, N>& items) { return items[below(uint32_t(N))]; }

private:
    uint64_t state_;
};

struct Word {
    const char* han;
    const char* pinyin;
};

// The most frequent surnames first, then four compound ones.
const std::array<Word, 64> kSurnames{{
    {"王", "wang"}, {"李", "li"}, {"张", "zhang"}, {"刘", "liu"}, {"陈", "chen"}, {"杨", "yang"},
    {"黄", "huang"}, {"赵", "zhao"}, {"吴", "wu"}, {"周", "zhou"}, {"徐", "xu"}, {"孙", "sun"},
    {"马", "ma"}, {"朱", "zhu"}, {"胡", "hu"}, {"郭", "guo"}, {"何", "he"}, {"高", "gao"},
    {"林", "lin"}, {"罗", "luo"}, {"郑", "zheng"}, {"梁", "liang"}, {"谢", "xie"}, {"宋", "song"},
    {"唐", "tang"}, {"许", "xu"}, {"韩", "han"}, {"冯", "feng"}, {"邓", "deng"}, {"曹", "cao"},
    {"彭", "peng"}, {"曾", "zeng"}, {"肖", "xiao"}, {"田", "tian"}, {"董", "dong"}, {"袁", "yuan"},
    {"潘", "pan"}, {"于", "yu"}, {"蒋", "jiang"}, {"蔡", "cai"}, {"余", "yu"}, {"杜", "du"},
    {"叶", "ye"}, {"程", "cheng"}, {"苏", "su"}, {"魏", "wei"}, {"吕", "lv"}, {"丁", "ding"},
    {"任", "ren"}, {"沈", "shen"}, {"姚", "yao"}, {"卢", "lu"}, {"姜", "jiang"}, {"崔", "cui"},
    {"钟", "zhong"}, {"谭", "tan"}, {"陆", "lu"}, {"汪", "wang"}, {"范", "fan"}, {"金", "jin"},
    {"欧阳", "ouyang"}, {"司马", "sima"}, {"诸葛", "zhuge"}, {"上官", "shangguan"},
}};

const std::array<Word, 40> kMaleNameChars{{
    {"伟", "wei"}, {"强", "qiang"}, {"磊", "lei"}, {"军", "jun"}, {"洋", "yang"}, {"勇", "yong"},
    {"杰", "jie"}, {"涛", "tao"}, {"明", "ming"}, {"超", "chao"}, {"刚", "gang"}, {"平", "ping"},
    {"建", "jian"}, {"国", "guo"}, {"文", "wen"}, {"志", "zhi"}, {"鹏", "peng"}, {"浩", "hao"},
    {"宇", "yu"}, {"晨", "chen"}, {"海", "hai"}, {"波", "bo"}, {"辉", "hui"}, {"斌", "bin"},
    {"东", "dong"}, {"峰", "feng"}, {"飞", "fei"}, {"鑫", "xin"}, {"博", "bo"}, {"亮", "liang"},
    {"成", "cheng"}, {"俊", "jun"}, {"凯", "kai"}, {"宁", "ning"}, {"华", "hua"}, {"子", "zi"},
    {"轩", "xuan"}, {"睿", "rui"}, {"晓", "xiao"}, {"天", "tian"},
}};

const std::array<Word, 40> kFemaleNameChars{{
    {"芳", "fang"}, {"娜", "na"}, {"敏", "min"}, {"静", "jing"}, {"丽", "li"}, {"艳", "yan"},
    {"娟", "juan"}, {"霞", "xia"}, {"秀", "xiu"}, {"英", "ying"}, {"桂", "gui"}, {"兰", "lan"},
    {"玉", "yu"}, {"红", "hong"}, {"燕", "yan"}, {"欣", "xin"}, {"怡", "yi"}, {"婷", "ting"},
    {"雪", "xue"}, {"梅", "mei"}, {"琳", "lin"}, {"颖", "ying"}, {"佳", "jia"}, {"晓", "xiao"},
    {"春", "chun"}, {"云", "yun"}, {"慧", "hui"}, {"倩", "qian"}, {"莉", "li"}, {"婧", "jing"},
    {"嘉", "jia"}, {"思", "si"}, {"雨", "yu"}, {"诗", "shi"}, {"涵", "han"}, {"梓", "zi"},
    {"萍", "ping"}, {"丹", "dan"}, {"洁", "jie"}, {"璐", "lu"},
}};

struct City {
    const char* province; // "" for the four municipalities
    const char* name;
    const char* areaCode;
    int postcode; // first three digits
    std::array<const char*, 4> districts;
    std::array<const char*, 5> roads;
};

const std::array<City, 13> kCities{{
    {"", "北京市", "010", 100, {"海淀区", "朝阳区", "东城区", "西城区"},
     {"中关村大街", "学院路", "建国路", "朝阳门外大街", "复兴路"}},
    {"", "上海市", "021", 200, {"浦东新区", "徐汇区", "静安区", "黄浦区"},
     {"世纪大道", "淮海中路", "南京西路", "漕溪北路", "张杨路"}},
    {"广东省", "广州市", "020", 510, {"天河区", "越秀区", "海珠区", "番禺区"},
     {"天河路", "体育西路", "中山大道", "环市东路", "江南大道中"}},
    {"广东省", "深圳市", "0755", 518, {"南山区", "福田区", "罗湖区", "宝安区"},
     {"深南大道", "科技园南路", "华强北路", "滨海大道", "宝安大道"}},
    {"浙江省", "杭州市", "0571", 310, {"西湖区", "拱墅区", "滨江区", "上城区"},
     {"文三路", "延安路", "江南大道", "天目山路", "莫干山路"}},
    {"江苏省", "南京市", "025", 210, {"鼓楼区", "玄武区", "秦淮区", "建邺区"},
     {"中山路", "汉中路", "珠江路", "江东中路", "北京东路"}},
    {"四川省", "成都市", "028", 610, {"武侯区", "锦江区", "青羊区", "成华区"},
     {"人民南路", "天府大道", "春熙路", "蜀都大道", "一环路南二段"}},
    {"湖北省", "武汉市", "027", 430, {"武昌区", "洪山区", "江汉区", "汉阳区"},
     {"珞喻路", "解放大道", "中南路", "武珞路", "汉阳大道"}},
    {"陕西省", "西安市", "029", 710, {"雁塔区", "碑林区", "新城区", "莲湖区"},
     {"长安中路", "小寨东路", "高新路", "东大街", "友谊西路"}},
    {"", "天津市", "022", 300, {"和平区", "南开区", "河西区", "河东区"},
     {"南京路", "卫津路", "友谊路", "大沽南路", "红旗路"}},
    {"", "重庆市", "023", 400, {"渝中区", "江北区", "南岸区", "沙坪坝区"},
     {"民族路", "建新北路", "南坪正街", "小龙坎正街", "中山三路"}},
    {"山东省", "济南市", "0531", 250, {"历下区", "市中区", "槐荫区", "天桥区"},
     {"经十路", "泉城路", "解放路", "历山路", "纬二路"}},
    {"辽宁省", "沈阳市", "024", 110, {"和平区", "沈河区", "皇姑区", "铁西区"},
     {"中山路", "青年大街", "北京街", "崇山中路", "兴华北街"}},
}};

const std::array<const char*, 12> kEstates{"阳光花园", "锦绣家园", "翠苑", "幸福里", "金色家园", "碧桂园",
                                          "万科城", "丽景苑", "怡景花园", "和平小区", "紫荆苑", "世纪新城"};
const std::array<const char*, 10> kBuildings{"科技大厦", "国际大厦", "金融中心", "商务中心", "发展大厦",
                                            "信息港", "软件园", "广场", "写字楼", "创业园"};
const std::array<const char*, 10> kCompanies{"华信科技有限公司", "东方贸易公司", "长城软件", "新世纪广告",
                                            "恒通物流", "天元建筑设计院", "中兴电子", "宏达机械厂",
                                            "人民医院", "第一中学"};
const std::array<const char*, 7> kMailDomains{"163.com", "126.com", "qq.com", "sina.com", "sohu.com",
                                             "hotmail.com", "gmail.com"};
const std::array<const char*, 12> kRemarks{
    "大学同学", "高中同学，现在在外地工作", "前同事", "客户，采购部经理", "邻居", "表哥",
    "朋友介绍认识的", "生日前一周提醒送礼物", "老乡", "网友，聊得来", "驾校同学",
    "大学室友\r\n毕业后去了深圳，结婚了，孩子上小学"};
const std::array<const char*, 4> kBloodTypes{"O", "A", "B", "AB"};

// count digits; the first one at least `first` (a QQ number never starts with 0, a local
// telephone number not with 0 or 1).
std::string digits(Rng& rng, int count, int first = 0)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += char('0' + (i == 0 ? rng.between(first, first == 2 ? 8 : 9) : rng.between(0, 9)));
    return s;
}

std::string localNumber(Rng& rng)
{
    return digits(rng, 8, 2);
}

struct Contact {
    std::array<std::string, 17> text; // in column order; 出生日期 and 照片 unused here
    std::array<bool, 17> null{};
    double birth = 0;
};

// One contact; the same seed gives the same contacts in the same order.
Contact makeContact(Rng& rng)
{
    Contact c;
    auto set = [&](int column, std::string value) { c.text[size_t(column)] = std::move(value); };
    auto none = [&](int column) { c.null[size_t(column)] = true; };

    const Word& surname = kSurnames[rng.skewed(kSurnames.size())];
    const bool male = rng.chance(50);
    const auto& chars = male ? kMaleNameChars : kFemaleNameChars;
    const Word& g1 = rng.pick(chars);
    const bool twoChars = rng.chance(70);
    const Word& g2 = rng.pick(chars);
    set(0, std::string(surname.han) + g1.han + (twoChars ? g2.han : ""));
    const std::string pinyin = std::string(surname.pinyin) + g1.pinyin + (twoChars ? g2.pinyin : "");
    set(1, male ? "男" : "女");
    // 出生日期: days since 1899-12-30, 1950-01-01 .. 2005-12-31, as the application stores a date.
    c.birth = double(rng.between(18264, 38717));
    const int birthYear = 1900 + int(c.birth / 365.25);
    if (rng.chance(85))
        set(3, kBloodTypes[rng.skewed(4)]);
    else
        none(3);
    if (rng.chance(5))
        set(4, digits(rng, rng.between(6, 9), 1)); // ICQ
    else
        none(4);
    std::string qq;
    if (rng.chance(85)) {
        const int len = rng.chance(70) ? rng.between(8, 10) : rng.between(5, 7);
        qq = digits(rng, len, 1);
        set(5, qq);
    } else {
        none(5);
    }
    const City& home = kCities[rng.skewed(kCities.size())];
    set(6, std::string(home.province) + home.name + rng.pick(home.districts) + rng.pick(home.roads) +
               std::to_string(rng.between(1, 999)) + "号" + rng.pick(kEstates) + std::to_string(rng.between(1, 30)) +
               "栋" + std::to_string(rng.between(1, 6)) + "单元" + std::to_string(rng.between(1, 32)) + "0" +
               std::to_string(rng.between(1, 4)) + "室");
    set(7, std::to_string(home.postcode) + digits(rng, 3));
    set(8, std::string(home.areaCode) + "-" + localNumber(rng));
    if (rng.chance(75)) {
        const City& work = rng.chance(80) ? home : kCities[rng.below(kCities.size())];
        set(9, std::string(work.province) + work.name + rng.pick(work.districts) + rng.pick(work.roads) +
                   std::to_string(rng.between(1, 500)) + "号" + rng.pick(kBuildings) +
                   std::to_string(rng.between(2, 38)) + "层" + rng.pick(kCompanies));
        set(10, std::to_string(work.postcode) + digits(rng, 3));
        set(11, std::string(work.areaCode) + "-" + localNumber(rng) +
                    (rng.chance(40) ? "-" + digits(rng, 3, 1) : ""));
    } else {
        none(9);
        none(10);
        none(11);
    }
    static const std::array<const char*, 20> mobile{"130", "131", "132", "133", "135", "136", "137",
                                                   "138", "139", "150", "151", "152", "153", "158",
                                                   "159", "180", "186", "187", "188", "189"};
    if (rng.chance(95))
        set(12, std::string(rng.pick(mobile)) + digits(rng, 8));
    else
        none(12);
    if (rng.chance(70)) {
        if (!qq.empty() && rng.chance(40))
            set(13, qq + "@qq.com");
        else
            set(13, pinyin + (rng.chance(50) ? std::to_string(birthYear % 100) : "") + "@" + rng.pick(kMailDomains));
    } else {
        none(13);
    }
    if (rng.chance(10)) {
        const int kind = rng.between(0, 2);
        set(14, kind == 0   ? "http://www." + pinyin + ".com"
                : kind == 1 ? "http://blog.sina.com.cn/" + pinyin
                            : "http://user.qzone.qq.com/" + (qq.empty() ? digits(rng, 9, 1) : qq));
    } else {
        none(14);
    }
    none(15); // 照片: set by the caller
    if (rng.chance(50))
        set(16, rng.pick(kRemarks));
    else
        none(16);
    return c;
}

// A fake JPEG of exactly kPhotoBytes: the markers, then incompressible bytes.
void makePhoto(Rng& rng, std::string& photo)
{
    photo.resize(kPhotoBytes);
    for (size_t i = 0; i + 8 <= photo.size(); i += 8) {
        const uint64_t v = rng.next();
        std::memcpy(photo.data() + i, &v, 8);
    }
    const unsigned char head[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    std::memcpy(photo.data(), head, sizeof head);
    photo[photo.size() - 2] = char(0xFF);
    photo[photo.size() - 1] = char(0xD9);
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Fills a database made by CreateContactsDatabase, in one transaction with the raw API.
void fillContacts(const std::string& path, int count, bool photos)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO 数据库 (姓名, 性别, 出生日期, 血型, ICQ, OICQ, 家庭地址, 家庭邮编, 家庭电话, "
                             "工作地址, 工作邮编, 工作电话, 手机, \"E-MAIL\", 主页, 照片, 备注) "
                             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &insert, nullptr),
          db, "prepare insert");
    Rng rng(kSeed);
    Rng photoRng(kSeed ^ 0xF070F070ull); // separate, so contacts match with and without photos
    std::string photo;
    for (int i = 0; i < count; ++i) {
        const Contact c = makeContact(rng);
        for (int col = 0; col < 17; ++col) {
            const int p = col + 1;
            if (col == 2)
                sqlite3_bind_double(insert, p, c.birth);
            else if (col == 15 && photos) {
                makePhoto(photoRng, photo);
                sqlite3_bind_blob(insert, p, photo.data(), int(photo.size()), SQLITE_STATIC);
            } else if (col == 15 || c.null[size_t(col)])
                sqlite3_bind_null(insert, p);
            else
                sqlite3_bind_text(insert, p, c.text[size_t(col)].data(), int(c.text[size_t(col)].size()),
                                  SQLITE_STATIC);
        }
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

std::string cacheDir()
{
    return "/tmp/velmi-bench-cache-" + std::to_string(::getuid());
}

// The generated database for this many contacts, made once and kept in /tmp.
std::string contactsFile(int count, bool photos)
{
    const std::string dir = cacheDir();
    ::mkdir(dir.c_str(), 0700);
    const std::string path = dir + "/contacts-v" + std::to_string(kGeneratorVersion) + "-" + std::to_string(count) +
                             (photos ? "-photos" : "") + ".mdb";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return path;
    // Generated under a temporary name and renamed when complete: an interrupted run leaves no
    // half-filled cache behind.
    const std::string building = path + ".building-" + std::to_string(::getpid());
    std::fprintf(stderr, "generating %s ...\n", path.c_str());
    CreateContactsDatabase(building, "admin", "secret");
    fillContacts(building, count, photos);
    if (std::rename(building.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + building);
    return path;
}

// ---------------------------------------------------------------- working folder

// A temporary working folder whose lib/user.mdb is a link to the cached database in use, so the
// designed connection string opens it as the program would.
class WorkFolder {
public:
    static WorkFolder& instance()
    {
        static WorkFolder folder;
        return folder;
    }
    const std::string& path() const { return path_; }
    std::string database() const { return path_ + "/lib/user.mdb"; }
    std::string backup() const { return path_ + "/backup/user.bak"; }
    void use(const std::string& cached)
    {
        ::unlink(database().c_str());
        if (::symlink(cached.c_str(), database().c_str()) != 0)
            throw std::runtime_error("cannot link " + database());
    }
    ~WorkFolder()
    {
        ::unlink(database().c_str());
        ::unlink(backup().c_str());
        ::rmdir((path_ + "/backup").c_str());
        ::rmdir((path_ + "/lib").c_str());
        if (::chdir(previous_.c_str()) == 0)
            ::rmdir(path_.c_str());
    }

private:
    WorkFolder()
    {
        char here[4096];
        previous_ = ::getcwd(here, sizeof here) ? here : "/";
        char pattern[] = "/tmp/velmi-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        ::mkdir((path_ + "/lib").c_str(), 0700);
        ::mkdir((path_ + "/backup").c_str(), 0700);
        if (::chdir(path_.c_str()) != 0)
            throw std::runtime_error("cannot enter " + path_);
    }
    std::string path_;
    std::string previous_;
};

void openDesigned(Connection& connection, const std::string& cached)
{
    WorkFolder::instance().use(cached);
    connection.SetConnectionString(kContactsConnectionString);
    connection.Open();
}

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

long minorFaults()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---------------------------------------------------------------- 1. Open against a bare loop

// What a snapshot made by hand holds: each cell's type and its number or its bytes.
struct BareCell {
    int type = SQLITE_NULL;
    double number = 0;
    std::string bytes;
};
using BareRow = std::vector<BareCell>;

std::vector<BareRow> bareSnapshot(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, "prepare");
    const int n = sqlite3_column_count(st);
    std::vector<BareRow> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        BareRow& row = rows.emplace_back(size_t(n));
        for (int i = 0; i < n; ++i) {
            BareCell& cell = row[size_t(i)];
            cell.type = sqlite3_column_type(st, i);
            switch (cell.type) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: cell.number = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
                cell.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  size_t(sqlite3_column_bytes(st, i)));
                break;
            case SQLITE_BLOB: {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                cell.bytes.assign(b ? b : "", size_t(sqlite3_column_bytes(st, i)));
                break;
            }
            default: break;
            }
        }
    }
    check(rc, db, "step");
    sqlite3_finalize(st);
    return rows;
}

// Each iteration times Query::Open and the bare loop back to back on the same connection, in
// alternating order; the benchmark's time is Open's, the counters give both, the ratio of their
// means and the median of the per-iteration ratios. Neither Close nor the bare rows' destruction
// is timed. The heap is kept steady (see main), so both run on memory already faulted in; the
// *_faults counters show it (page faults cost 15-25 us each on the VM these figures came from).
void BM_OpenVsBareLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    Query query("system", &connection);
    query.SQL().Add(kContactsStatement);
    double openTotal = 0, bareTotal = 0;
    long openFaults = 0, bareFaults = 0;
    std::vector<double> ratios;
    query.Open(); // once each before timing, so that both find the memory already in the heap
    query.Close();
    bareSnapshot(connection.Handle(), kContactsStatement);
    int64_t iteration = 0;
    for (auto _ : state) {
        double open = 0, bare = 0;
        for (int pass = 0; pass < 2; ++pass) {
            if ((pass == 0) == (iteration % 2 == 0)) {
                const long f0 = minorFaults();
                const auto t0 = Clock::now();
                query.Open();
                open = secondsSince(t0);
                openFaults += minorFaults() - f0;
                if (query.RecordCount() != count)
                    state.SkipWithError("wrong row count");
                query.Close();
            } else {
                const long f0 = minorFaults();
                const auto t0 = Clock::now();
                std::vector<BareRow> rows = bareSnapshot(connection.Handle(), kContactsStatement);
                bare = secondsSince(t0);
                bareFaults += minorFaults() - f0;
                if (int(rows.size()) != count)
                    state.SkipWithError("wrong row count");
            }
        }
        state.SetIterationTime(open);
        openTotal += open;
        bareTotal += bare;
        ratios.push_back(open / bare);
        ++iteration;
    }
    const double n = double(iteration);
    state.counters["open_ms"] = openTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = openTotal / bareTotal;
    state.counters["ratio_median"] = median(ratios);
    state.counters["open_faults"] = double(openFaults) / n;
    state.counters["bare_faults"] = double(bareFaults) / n;
}
// Fixed iteration counts: Google Benchmark's own estimate would rerun the pair several times over.
BENCHMARK(BM_OpenVsBareLoop)->ArgName("rows")->Arg(10000)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVsBareLoop)->ArgName("rows")->Arg(100000)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

// Only stepping through the rows and touching each column: the engine's share of both figures.
void BM_BareStepOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    sqlite3* db = connection.Handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, kContactsStatement, -1, &st, nullptr), db, "prepare");
        int64_t bytes = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) {
                sqlite3_column_text(st, i);
                bytes += sqlite3_column_bytes(st, i);
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BareStepOnly)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- measuring in a fresh process

constexpr const char* kChildFlag = "--velmi-measure-child";

long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// This program started again (so nothing before pollutes the peak): in the given working folder
// open the designed connection, then either Open the contacts statement on a Query ("query") or
// run the bare loop ("bare"), and print the peak memory before and after, the time and the
// page faults of that one step, and the rows read.
int measureChild(const std::string& mode, const char* folder)
{
    try {
        if (::chdir(folder) != 0)
            return 2;
        Connection connection;
        connection.SetConnectionString(kContactsConnectionString);
        connection.Open();
        Query query("system", &connection);
        query.SQL().Add(kContactsStatement);
        size_t rows = 0;
        const long before = statusKb("VmHWM");
        const long f0 = minorFaults();
        const auto t0 = Clock::now();
        std::vector<BareRow> bare;
        if (mode == "query") {
            query.Open();
            rows = size_t(query.RecordCount());
        } else {
            bare = bareSnapshot(connection.Handle(), kContactsStatement);
            rows = bare.size();
        }
        const double seconds = secondsSince(t0);
        const long faults = minorFaults() - f0;
        const long after = statusKb("VmHWM");
        std::printf("%ld %ld %.6f %ld %zu\n", before, after, seconds, faults, rows);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        return 1;
    }
}

struct ChildResult {
    long beforeKb = 0, afterKb = 0;
    double seconds = 0;
    long faults = 0;
    size_t rows = 0;
    double peakMB() const { return double(afterKb) / 1024; }
    double addedMB() const { return double(afterKb - beforeKb) / 1024; }
};

ChildResult measureInChild(const std::string& cached, const std::string& mode)
{
    WorkFolder::instance().use(cached);
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    char selfPath[4096];
    const ssize_t len = ::readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    if (len > 0)
        self.assign(selfPath, size_t(len));
    std::string flag = kChildFlag, modeArg = mode, folder = WorkFolder::instance().path();
    char* argv[] = {self.data(), flag.data(), modeArg.data(), folder.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start the measuring process");
    }
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = ::read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildResult r;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%ld %ld %lf %ld %zu", &r.beforeKb, &r.afterKb, &r.seconds, &r.faults, &r.rows) != 5)
        throw std::runtime_error("the measuring process failed");
    return r;
}

// The first Open of a fresh process, as the contacts book does at start, against the bare loop in
// a fresh process; alternated, medians. This includes the page faults of fresh memory, which
// the in-process figures above leave out. snapshot_MB and bare_MB: peak memory the step added.
void BM_ColdOpenVsBareLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::string cached = contactsFile(count, false);
    std::vector<double> open, bare, openMB, bareMB, openFaults;
    for (auto _ : state) {
        const ChildResult q = measureInChild(cached, "query");
        const ChildResult b = measureInChild(cached, "bare");
        if (q.rows != size_t(count) || b.rows != size_t(count))
            state.SkipWithError("wrong row count");
        open.push_back(q.seconds);
        bare.push_back(b.seconds);
        openMB.push_back(q.addedMB());
        bareMB.push_back(b.addedMB());
        openFaults.push_back(double(q.faults));
        state.SetIterationTime(q.seconds);
    }
    state.counters["cold_open_ms"] = median(open) * 1e3;
    state.counters["cold_bare_ms"] = median(bare) * 1e3;
    state.counters["cold_ratio"] = median(open) / median(bare);
    state.counters["open_faults"] = median(openFaults);
    state.counters["snapshot_MB"] = median(openMB);
    state.counters["bare_MB"] = median(bareMB);
}
BENCHMARK(BM_ColdOpenVsBareLoop)->ArgName("rows")->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 2. Next

// One pass First, Next ... to EOF; per_move is the time of one Next.
void BM_NextOverAllRows(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    Query query("system", &connection);
    query.SQL().Add(kContactsStatement);
    query.Open();
    int64_t moves = 0;
    for (auto _ : state) {
        query.First();
        while (!query.Eof()) {
            query.Next();
            ++moves;
        }
    }
    state.counters["per_move"] =
        benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextOverAllRows)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// The same pass, reading the 16 fields that are not the photo by name at each row, as the
// record form and the printed report do.
void BM_NextReadingAllFields(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    Query query("system", &connection);
    query.SQL().Add(kContactsStatement);
    query.Open();
    std::vector<std::string> names;
    for (int i = 0; i < query.FieldCount(); ++i)
        if (query.FieldByIndex(i).Kind() != FieldKind::Blob)
            names.push_back(query.FieldByIndex(i).FieldName());
    int64_t moves = 0;
    for (auto _ : state) {
        query.First();
        while (!query.Eof()) {
            for (const auto& name : names)
                benchmark::DoNotOptimize(query.FieldByName(name).AsString());
            query.Next();
            ++moves;
        }
    }
    state.counters["per_row"] =
        benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextReadingAllFields)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 3. QQ range

// The find window's QQ search as it runs it: the statement set, the typed value + "0" and + "9"
// as text parameters, Open, Close. The typed value is the first `digits` digits of a QQ number
// that exists (the first one from the middle of the table that has that many digits).
void BM_QQRange(benchmark::State& state)
{
    const int count = 100000;
    const int typedDigits = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    std::string qq;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(connection.Handle(),
                           "SELECT OICQ FROM 数据库 WHERE rowid >= ?1 AND length(OICQ) >= ?2 ORDER BY rowid LIMIT 1",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, count / 2);
        sqlite3_bind_int(st, 2, typedDigits);
        if (sqlite3_step(st) == SQLITE_ROW)
            qq = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    const std::string typed = qq.substr(0, size_t(typedDigits));
    Query query("find", &connection);
    int matched = 0;
    for (auto _ : state) {
        query.Close();
        query.SQL().Clear();
        query.SQL().Add(kQQRangeStatement);
        query.ParamByName("n1").SetValue(typed + "0");
        query.ParamByName("n2").SetValue(typed + "9");
        query.Open();
        matched = query.RecordCount();
    }
    query.Close();
    state.SetLabel("typed " + typed);
    state.counters["matched"] = matched;
}
BENCHMARK(BM_QQRange)->ArgName("digits")->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

// ---------------------------------------------------------------- 4. Refresh

// Refresh of the open 100,000-row snapshot, standing on a row in the middle.
void BM_Refresh(benchmark::State& state)
{
    const int count = int(state.range(0));
    Connection connection;
    openDesigned(connection, contactsFile(count, false));
    Query query("system", &connection);
    query.SQL().Add(kContactsStatement);
    query.Open();
    query.MoveTo(count / 2);
    for (auto _ : state)
        query.Refresh();
    if (query.RecordCount() != count || query.RecNo() != count / 2 + 1)
        state.SkipWithError("Refresh lost rows or the current row");
}
BENCHMARK(BM_Refresh)->ArgName("rows")->Arg(10000)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->ArgName("rows")->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 5. Peak memory with photos

// Peak resident memory (VmHWM) of a fresh process after Open of the 2,000 contacts with a 1 MB
// photo each, and of the same 2,000 contacts without photos; added_MB is the difference (the
// largest of the iterations). The time is Open's with photos.
void BM_PhotoPeakMemory(benchmark::State& state)
{
    const std::string withPhotos = contactsFile(kPhotoContacts, true);
    const std::string without = contactsFile(kPhotoContacts, false);
    double peakPhotos = 0, peakPlain = 0, added = 0;
    std::vector<double> openPhotos, openPlain;
    for (auto _ : state) {
        const ChildResult photos = measureInChild(withPhotos, "query");
        const ChildResult plain = measureInChild(without, "query");
        if (photos.rows != size_t(kPhotoContacts) || plain.rows != size_t(kPhotoContacts))
            state.SkipWithError("wrong row count");
        peakPhotos = std::max(peakPhotos, photos.peakMB());
        peakPlain = std::max(peakPlain, plain.peakMB());
        added = std::max(added, photos.peakMB() - plain.peakMB());
        openPhotos.push_back(photos.seconds);
        openPlain.push_back(plain.seconds);
        state.SetIterationTime(photos.seconds);
    }
    state.counters["peak_photos_MB"] = peakPhotos;
    state.counters["peak_plain_MB"] = peakPlain;
    state.counters["added_MB"] = added;
    state.counters["open_photos_ms"] = median(openPhotos) * 1e3;
    state.counters["open_plain_ms"] = median(openPlain) * 1e3;
}
BENCHMARK(BM_PhotoPeakMemory)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 6. Backup copy

int64_t fileSize(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

// The backup command's copy: platform/os copyWholeFile (temporary file, copy, fsync, rename,
// folder fsync) of the 100,000-contact database into backup/, over the previous backup.
void BM_BackupCopyWholeFile(benchmark::State& state)
{
    const std::string source = contactsFile(int(state.range(0)), false);
    const std::string target = WorkFolder::instance().backup();
    for (auto _ : state)
        copyWholeFile(QString::fromStdString(source), QString::fromStdString(target));
    if (fileSize(target) != fileSize(source))
        state.SkipWithError("the copy has the wrong size");
    state.SetBytesProcessed(state.iterations() * fileSize(source));
    state.counters["file_MB"] = double(fileSize(source)) / (1 << 20);
}
BENCHMARK(BM_BackupCopyWholeFile)->ArgName("rows")->Arg(100000)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: a plain read/write loop in 1 MB blocks and one fsync, over the same target.
void BM_PlainCopyLoop(benchmark::State& state)
{
    const std::string source = contactsFile(int(state.range(0)), false);
    const std::string target = WorkFolder::instance().backup();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool ok = in >= 0 && out >= 0;
        ssize_t got = 0;
        while (ok && (got = ::read(in, buffer.data(), buffer.size())) > 0)
            for (ssize_t done = 0; ok && done < got;) {
                const ssize_t w = ::write(out, buffer.data() + done, size_t(got - done));
                ok = w > 0;
                done += w;
            }
        ok = ok && got == 0 && ::fsync(out) == 0;
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        if (!ok) {
            state.SkipWithError("copy failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * fileSize(source));
}
BENCHMARK(BM_PlainCopyLoop)->ArgName("rows")->Arg(100000)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return measureChild(argv[2], argv[3]);
    // A steady heap for the in-process benchmarks: freed memory stays with the process instead of
    // going back to the system after each iteration, so repeated Opens measure the code, not the
    // page faults of memory handed back and taken again (their cost differs from machine to
    // machine by two orders of magnitude). The fresh-process figures keep the default heap.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int status = 0;
    try {
        WorkFolder::instance();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    benchmark::Shutdown();
    return status;
}
