for fn in setup.log stream stream.dat final final.dat final \
    pedfile pedfile.dat pedfile ipedfile.dat outfile.dat outfile \
    speedfile speedfile.dat mlink.res mlink.out 
do 
if test -s $fn 
then rm $fn 
fi 
done 

cp mlink.ppd pppedin 
cp mlink.par ppdatain 

echo "**************************************************************************"
echo Run   1 - MLINK : DIS M1 M2 
 echo Run   1 - MLINK : DIS M1 M2 >> mlink.res
echo "**************************************************************************"
echo 
echo mlink pppedin ppdatain setup.log 3 0 1 2 1 7 > setup.tmp
echo 1 2 3 >> setup.tmp
echo 0 0.0500 >> setup.tmp
echo 0.001 2.0 1.0 >> setup.tmp
echo 0.01 2.0 1.0 >> setup.tmp
echo 0.05 2.0 1.0 >> setup.tmp
echo 0.1 2.0 1.0 >> setup.tmp
echo 0.2 2.0 1.0 >> setup.tmp
echo 0.3 2.0 1.0 >> setup.tmp
echo 0.4 2.0 1.0 >> setup.tmp
if /usr/bin/setup @setup.tmp
   then 
   for fn in stream pedfile datafile 
   do 
   if test -s $fn 
   then cp $fn $fn.dat 
   fi 
   done 
   cat setup.log >> mlink.res
   cat stream.dat >> mlink.out
   if test "$1" != "nodelete" 
      then 
      rm setup.tmp
      rm setup.log
      rm stream.dat
   fi 
   if /usr/bin/unknown
      then 
      for fn in ipedfile speedfile 
        do 
        if test -s $fn 
         then cp $fn $fn.dat 
        fi 
        done 
      if /usr/bin/mlink
         then 
         for fn in outfile stream 
           do 
           if test -s $fn 
             then cp $fn $fn.dat 
           fi 
           done 
         cat outfile.dat >> mlink.res
         cat stream.dat >> mlink.out
      fi 
   fi 
fi 
if test "$1" != "nodelete" 
   then 
   for fn in stream pedfile ipedfile datafile tempped tempdat diagfile speedfile outfile \
final stream pppedin ppdatain ippedin ipdatain mppedin mpdatain mipedin midatain \
pedfile.dat ipedfile.dat speedfile.dat datafile.dat outfile.dat stream.dat \
   setup.tmp setup.log 
   do 
   if test -s $fn 
      then rm $fn 
   fi 
   done 
fi 
